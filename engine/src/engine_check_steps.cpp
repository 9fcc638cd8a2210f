/*
 * Gives the check run its steps as methods of one object, most of which hand the call to the
 * engine function of the same name together with engine_. What the steps share lies either in the
 * engine's state or in members here: the file counts, the document check results, the registration
 * rules and the CORV BIM/CIM state. Those members tie steps together, so a step that clears or
 * loads one has to run before the steps that fill or read it.
 */
#include "engine/engine_check_steps.h"

#include <filesystem>
#include <system_error>

#include "engine/boring_runs.h"
#include "engine/compatibility.h"
#include "engine/declared_folders.h"
#include "engine/deferred_sub_xml.h"
#include "engine/dir_table.h"
#include "engine/document_check_runs.h"
#include "engine/dtd_proof.h"
#include "engine/editions.h"
#include "engine/existence_runs.h"
#include "engine/findings.h"
#include "engine/folder_structure.h"
#include "engine/index_check.h"
#include "engine/outside_scan.h"
#include "engine/plugin_calls.h"
#include "engine/registration.h"
#include "engine/pdf_inspect.h"
#include "engine/reserved_names.h"
#include "engine/staging.h"
#include "engine/undeclared_items.h"
#include "engine/survey_runs.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/paths.h"

namespace varnel::engine {

namespace fs = std::filesystem;

// No safe temporary folder leaves WorkFolder empty: the template copy of the run set-up
// then fails with its message.
void EngineCheckSteps::PrepareWorkFolder() { engine::PrepareWorkFolder(engine_); }

// The engine:: prefix is needed throughout: inside a method the bare name finds the member itself,
// which hides the free function of the same name.
void EngineCheckSteps::DeleteWorkFolder() { engine::DeleteWorkFolder(engine_); }

std::string EngineCheckSteps::GetIndexKind() { return engine::GetIndexKind(engine_); }

bool EngineCheckSteps::RunMorvathCheck() { return engine::RunMorvathCheck(engine_); }

bool EngineCheckSteps::WriteFailureReason(const std::string& reason) { return engine::WriteFailureReason(engine_, reason); }

bool EngineCheckSteps::ExistsOnMedia(const std::string& xml) { return engine::ExistsOnMedia(engine_, xml); }

void EngineCheckSteps::RegisterXmlEdition(const std::string& mediaNo, const std::string& xml) {
  engine::RegisterXmlEdition(engine_, mediaNo, xml);
}

// The engine's version check works on CurXmlName, which the run has set to xml.
std::string EngineCheckSteps::CheckXmlVersion(const std::string& xml) {
  engine_.state.CurXmlName = xml;
  return engine::CheckXmlVersion(engine_);
}

PluginVerdict EngineCheckSteps::HandlePluginResult(const std::string& status) { return engine::HandlePluginResult(engine_, status); }

shared::Edition EngineCheckSteps::GetXmlEdition(const std::string& xml) { return engine::GetXmlEdition(engine_, xml); }

bool EngineCheckSteps::IsBedCheckDue() { return engine::IsBedCheckDue(engine_); }

void EngineCheckSteps::LoadErrorDataToGrid() { engine::LoadErrorDataToGrid(engine_); }

void EngineCheckSteps::FinishResultGrids() { engine::FinishResultGrids(engine_); }

void EngineCheckSteps::RewordDtdNotFound() { engine::RewordDtdNotFound(engine_); }

// The staging copy is what the summary views and the report program read.
bool EngineCheckSteps::LoadXmlFileTables() { return engine::LoadXmlFileTables(engine_); }

void EngineCheckSteps::CopyXmlAndDtdToWork() { engine::CopyXmlAndDtdToWork(engine_); }

// The counts gather in the fileCounts member, not in the engine, and stay there between calls
// until ClearFileCountTables empties them.
void EngineCheckSteps::GetFileCountMain() { engine::GetFileCountMain(fileCounts, engine_); }

void EngineCheckSteps::ClearFileCountTables() { fileCounts.Clear(); }

std::string EngineCheckSteps::CheckIndexFile() { return engine::CheckIndexFile(engine_); }

IndexVerdict EngineCheckSteps::HandleIndexCheckResult(const std::string& result) {
  return engine::HandleIndexCheckResult(engine_, result);
}

bool EngineCheckSteps::IsCheckTarget(const std::string& xml) { return engine::IsCheckTarget(engine_, xml); }

// Answers from what RecordCheckedXml has noted, so an XML has a medium here only after it was
// recorded as checked.
int EngineCheckSteps::FindCheckedXmlMedia(const std::string& xml) { return engine::FindCheckedXmlMedia(engine_, xml); }

// Compares the staged copy with the file on the medium in hand. A file not found on the medium
// gives false, and the order of the two tests matters: the path is used only after ok() has
// confirmed it.
bool EngineCheckSteps::WorkCopyMatchesMedium(const std::string& xml) {
  const auto onMedium = platform::FindMediumFile(fs::path(engine_.state.MediaRoot), xml);
  return onMedium.ok() && engine::FilesEqual(engine_.WorkCdPath(xml), onMedium.path);
}

DtdVerdict EngineCheckSteps::CheckXmlDtd(const std::string& xml) { return engine::CheckXmlDtd(engine_, xml); }

void EngineCheckSteps::CheckDirTable(int mediaNo) { engine::CheckDirTable(engine_, mediaNo); }

void EngineCheckSteps::ExemptOptionalFolders() { engine::ExemptOptionalFolders(engine_); }

void EngineCheckSteps::ReportMissingDirEntries() { engine::ReportMissingDirEntries(engine_); }

std::vector<std::string> EngineCheckSteps::ListReservedNames(const std::string& mediaRoot, const std::string& reservedList) {
  // The medium in hand was listed this pass already.
  platform::ListingCache* listing = mediaRoot == engine_.state.MediaRoot ? &engine_.state.mediumListing : nullptr;
  // The listing belongs to the medium at MediaRoot, so a call for another root passes null rather
  // than names from the wrong medium. The roots are compared as text: the same folder spelt
  // differently also gets null.
  return engine::ListReservedNames(fs::path(mediaRoot), fs::path(reservedList), listing);
}

void EngineCheckSteps::LoadFolderStructure() { engine::LoadFolderStructure(engine_); }

void EngineCheckSteps::AppendMediaTree() { engine::AppendMediaTree(engine_); }

void EngineCheckSteps::RunFileExistsChecks(const shared::Edition& edition) {
  engine::RunFileExistsChecks(engine_, edition);
}

void EngineCheckSteps::RunBoringFileChecks() { engine::RunBoringFileChecks(engine_); }

void EngineCheckSteps::CheckIndexFolders() { engine::CheckIndexFolders(engine_); }

void EngineCheckSteps::CheckUndeclaredItems() { engine::CheckUndeclaredItems(engine_); }

void EngineCheckSteps::CheckCorvPathLength() { engine::CheckCorvPathLength(engine_); }

// The three CORV BIM/CIM steps share the corvBimCim member: this one resets it, CheckCorvBimCim
// works on it and AddCorvBimCimMessages reports from it. They have to be called in that order, or
// messages could come from an earlier check.
void EngineCheckSteps::ResetCorvBimCimState() { engine::ResetCorvBimCimState(engine_, corvBimCim); }

bool EngineCheckSteps::CheckCorvBimCim() { return engine::CheckCorvBimCim(engine_, corvBimCim); }

void EngineCheckSteps::AddCorvBimCimMessages() { engine::AddCorvBimCimMessages(engine_, corvBimCim); }

// Empties the results of earlier checks and installs the callback that shows partial results. It
// has to come before RunPdfAndLayerChecks, which works on the same documentChecks. The callback
// holds this pointer, so this object must live for as long as the engine may call it.
void EngineCheckSteps::ClearLayerCheckTables() {
  documentChecks.Clear();
  // A stopped run shows what the PDF and layer checks found so far.
  engine_.fillStoppedLists = [this](Engine& engine) {
    engine::ShowDocumentCheckResults(engine, documentChecks);
  };
}

void EngineCheckSteps::RunPdfAndLayerChecks() { engine::RunPdfAndLayerChecks(engine_, documentChecks); }

// The PDF findings come from PDFErrTbl in the engine's state, while the two layer lists below come
// from documentChecks. The grid is filled first and refreshed after, so that the screen shows the
// new rows.
void EngineCheckSteps::ShowPdfResults() {
  engine::ShowPdfResults(engine_.state.PDFErrTbl, engine_.grids[engine::kGridPdf], engine_.options.pdf_size_limit);
  engine_.Ui().RefreshGrid(engine::kGridPdf);
}

void EngineCheckSteps::ShowLayerResults() {
  engine::ShowLayerResults(documentChecks.LayerResultTbl, engine_.grids[engine::kGridCad]);
  engine_.Ui().RefreshGrid(engine::kGridCad);
}

// Uses the same display function as ShowLayerResults; only the table and the grid differ, so a
// change to that function affects both lists.
void EngineCheckSteps::ShowSurveyLayerResults() {
  engine::ShowLayerResults(documentChecks.SvyLayerResultTbl, engine_.grids[engine::kGridSurveyCad]);
  engine_.Ui().RefreshGrid(engine::kGridSurveyCad);
}

// Works on the regChkRules member that HasRegistBlockingError judges by, so this has to run first.
bool EngineCheckSteps::LoadRegChkTable() { return engine::LoadRegChkTable(engine_, regChkTablePath, regChkRules); }

bool EngineCheckSteps::HasRegistBlockingError() { return engine::HasRegistBlockingError(engine_, regChkRules); }

// The medium in hand: its boring XMLs staged, before its folders join the media tree.
void EngineCheckSteps::CopyBoringFiles() { engine::CopyBoringFiles(engine_); }

// The survey and boring sub-XMLs wait for their runs after the last medium.
bool EngineCheckSteps::IsDeferredSubXml(const std::string& xml) { return engine::IsDeferredSubXml(xml); }

// Runs once the last medium is done, for the XMLs that IsDeferredSubXml held back; the medium they
// came from may no longer be in hand.
void EngineCheckSteps::CheckSurveySubXmls() { engine::CheckSurveySubXmls(engine_); }

void EngineCheckSteps::RunSurveyCrossCheck() { engine::RunSurveyCrossCheck(engine_); }

void EngineCheckSteps::RunBedCheckH2012() { engine::RunBedCheckH2012(engine_); }

void EngineCheckSteps::RunBedCheckH2810() { engine::RunBedCheckH2810(engine_); }

// Takes the edition from the caller, as RunFileExistsChecks does, rather than looking one up here,
// so the caller decides which edition's rules the sub-XMLs are checked by.
void EngineCheckSteps::CheckBoringSubXmls(const shared::Edition& edition) {
  engine::CheckBoringSubXmls(engine_, edition);
}

void EngineCheckSteps::RunStlistCheck() { engine::RunStlistCheck(engine_); }

void EngineCheckSteps::RunDataSheetCheck() { engine::RunDataSheetCheck(engine_); }

void EngineCheckSteps::LoadDataSheetErrFile() { engine::LoadDataSheetErrFile(engine_); }

}  // namespace varnel::engine
