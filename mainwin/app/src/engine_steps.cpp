/*
 * Gives the driver of a run one method per check step and passes nearly all of them to the engine
 * functions, with the same engine_ each time. What a step finds therefore reaches later steps
 * through that engine's state, grids and options. A few results are kept in this object instead:
 * the file counts, the document check tables and the corvBimCim state. Those have to be cleared or
 * reset before the steps that fill them, and the steps that show them come last.
 */
#include "mainwin/app/engine_steps.h"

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

namespace varnel::mainwin {

namespace fs = std::filesystem;

// No safe temporary folder leaves WorkFolder empty: the template copy of the run set-up
// then fails with its message.
void EngineSteps::PrepareWorkFolder() { engine::PrepareWorkFolder(engine_); }

void EngineSteps::DeleteWorkFolder() { engine::DeleteWorkFolder(engine_); }

std::string EngineSteps::GetIndexKind() { return engine::GetIndexKind(engine_); }

bool EngineSteps::RunMorvathCheck() { return engine::RunMorvathCheck(engine_); }

bool EngineSteps::WriteFailureReason(const std::string& reason) { return engine::WriteFailureReason(engine_, reason); }

bool EngineSteps::ExistsOnMedia(const std::string& xml) { return engine::ExistsOnMedia(engine_, xml); }

// Registration takes the medium number as well as the XML name, while GetXmlEdition asks by the
// name alone.
void EngineSteps::RegisterXmlEdition(const std::string& mediaNo, const std::string& xml) {
  engine::RegisterXmlEdition(engine_, mediaNo, xml);
}

// The engine's version check works on CurXmlName, which the driver has set to xml.
std::string EngineSteps::CheckXmlVersion(const std::string& xml) {
  // Setting the name here makes the check work on the xml argument even if the state still names
  // another file. The name stays set after the call, so later steps that read CurXmlName see this
  // file.
  engine_.state.CurXmlName = xml;
  return engine::CheckXmlVersion(engine_);
}

int EngineSteps::HandlePluginResult(const std::string& status) { return engine::HandlePluginResult(engine_, status); }

std::string EngineSteps::GetXmlEdition(const std::string& xml) { return engine::GetXmlEdition(engine_, xml); }

bool EngineSteps::IsBedCheckDue() { return engine::IsBedCheckDue(engine_); }

void EngineSteps::LoadErrorDataToGrid() { engine::LoadErrorDataToGrid(engine_); }

void EngineSteps::FinishResultGrids() { engine::FinishResultGrids(engine_); }

void EngineSteps::RewordDtdNotFound() { engine::RewordDtdNotFound(engine_); }

// The staging copy is what the summary views and the report program read.
bool EngineSteps::LoadXmlFileTables() { return engine::LoadXmlFileTables(engine_); }

void EngineSteps::CopyXmlAndDtdToWork() { engine::CopyXmlAndDtdToWork(engine_); }

// The counts go into fileCounts, outside the engine's state, so they last until
// ClearFileCountTables empties them.
void EngineSteps::GetFileCountMain() { views::GetFileCountMain(fileCounts, engine_); }

void EngineSteps::ClearFileCountTables() { fileCounts.Clear(); }

std::string EngineSteps::CheckIndexFile() { return engine::CheckIndexFile(engine_); }

int EngineSteps::HandleIndexCheckResult(const std::string& result) {
  return engine::HandleIndexCheckResult(engine_, result);
}

bool EngineSteps::IsCheckTarget(const std::string& xml) { return engine::IsCheckTarget(engine_, xml); }

int EngineSteps::FindCheckedXmlMedia(const std::string& xml) { return engine::FindCheckedXmlMedia(engine_, xml); }

bool EngineSteps::WorkCopyMatchesMedium(const std::string& xml) {
  // The name is looked up below the root of the medium in hand, so the answer holds for that
  // medium only and can change once MediaRoot does.
  const auto onMedium = platform::FindMediumFile(fs::path(engine_.state.MediaRoot), xml);
  // The lookup result is tested first, so its path is used only when the file was found. A file
  // missing from the medium gives false, just as differing content does.
  return onMedium.ok() && engine::FilesEqual(engine_.WorkCdPath(xml), onMedium.path);
}

int EngineSteps::CheckXmlDtd(const std::string& xml) { return engine::CheckXmlDtd(engine_, xml); }

void EngineSteps::CheckDirTable(int mediaNo) { engine::CheckDirTable(engine_, mediaNo); }

void EngineSteps::ExemptOptionalFolders() { engine::ExemptOptionalFolders(engine_); }

void EngineSteps::ReportMissingDirEntries() { engine::ReportMissingDirEntries(engine_); }

// The cached listing is used only when mediaRoot is the same text as the state's MediaRoot.
// Another spelling of the same folder, such as /media/1/ for /media/1, compares as different and
// gets a null listing. The cache must never be handed over for another root, since its entries
// belong to the medium in hand.
std::vector<std::string> EngineSteps::ListReservedNames(const std::string& mediaRoot, const std::string& reservedList) {
  // The medium in hand was listed this pass already.
  platform::ListingCache* listing = mediaRoot == engine_.state.MediaRoot ? &engine_.mediumListing : nullptr;
  return engine::ListReservedNames(fs::path(mediaRoot), fs::path(reservedList), listing);
}

void EngineSteps::LoadFolderStructure() { engine::LoadFolderStructure(engine_); }

void EngineSteps::AppendMediaTree() { engine::AppendMediaTree(engine_); }

void EngineSteps::RunFileExistsChecks(const std::string& edition) { engine::RunFileExistsChecks(engine_, edition); }

void EngineSteps::RunBoringFileChecks() { engine::RunBoringFileChecks(engine_); }

void EngineSteps::CheckIndexFolders() { engine::CheckIndexFolders(engine_); }

void EngineSteps::CheckUndeclaredItems() { engine::CheckUndeclaredItems(engine_); }

void EngineSteps::CheckCorvPathLength() { engine::CheckCorvPathLength(engine_); }

// The reset, the check and the message step share the one corvBimCim object, so they have to run
// in that order. Without the reset, the check would start from what an earlier use left there.
void EngineSteps::ResetCorvBimCimState() { engine::ResetCorvBimCimState(engine_, corvBimCim); }

bool EngineSteps::CheckCorvBimCim() { return engine::CheckCorvBimCim(engine_, corvBimCim); }

void EngineSteps::AddCorvBimCimMessages() { engine::AddCorvBimCimMessages(engine_, corvBimCim); }

void EngineSteps::ClearLayerCheckTables() {
  // Emptied before the hook below is set, so a stop that comes before the checks begin shows no
  // rows of an earlier run.
  documentChecks.Clear();
  // A stopped run shows what the PDF and layer checks found so far.
  engine_.fillStoppedLists = [this](engine::Engine& engine) {
    // The tables are read when the hook is called, not when it is set, which is how it shows
    // partial results. The hook holds this object's address, so the object must still exist
    // whenever the engine calls it.
    engine::ShowDocumentCheckResults(engine, documentChecks);
  };
}

// Fills the documentChecks tables that the two layer display steps read, so it has to run after
// ClearLayerCheckTables and before them.
void EngineSteps::RunPdfAndLayerChecks() { engine::RunPdfAndLayerChecks(engine_, documentChecks); }

void EngineSteps::ShowPdfResults() {
  // The PDF rows come from the engine's own PDFErrTbl, unlike the layer rows, which come from
  // documentChecks. The size limit is taken from the options at the time of display.
  engine::ShowPdfResults(engine_.state.PDFErrTbl, engine_.grids[engine::kGridPdf], engine_.options.pdf_size_limit);
  engine_.Ui().RefreshGrid(engine::kGridPdf);
}

void EngineSteps::ShowLayerResults() {
  // The grid's content is replaced in the model first and the screen is told afterwards. With the
  // order turned round, the refresh would draw the old rows.
  engine::ShowLayerResults(documentChecks.LayerResultTbl, engine_.grids[engine::kGridCad]);
  engine_.Ui().RefreshGrid(engine::kGridCad);
}

void EngineSteps::ShowSurveyLayerResults() {
  // The same display function serves the survey drawings; only the source table and the target
  // grid differ, so a change to it affects both grids.
  engine::ShowLayerResults(documentChecks.SvyLayerResultTbl, engine_.grids[engine::kGridSvyCad]);
  engine_.Ui().RefreshGrid(engine::kGridSvyCad);
}

bool EngineSteps::LoadRegChkTable() { return engine::LoadRegChkTable(engine_, regChkTablePath); }

bool EngineSteps::HasRegistBlockingError() { return engine::HasRegistBlockingError(engine_); }

// The medium in hand: its boring XMLs staged, before its folders join the media tree.
void EngineSteps::CopyBoringFiles() { engine::CopyBoringFiles(engine_); }

// The survey and boring sub-XMLs wait for their runs after the last medium.
bool EngineSteps::IsDeferredSubXml(const std::string& xml) { return engine::IsDeferredSubXml(xml); }

void EngineSteps::CheckSurveySubXmls() { engine::CheckSurveySubXmls(engine_); }

void EngineSteps::RunSurveyCrossCheck() { engine::RunSurveyCrossCheck(engine_); }

void EngineSteps::RunBedCheckH2012() { engine::RunBedCheckH2012(engine_); }

void EngineSteps::RunBedCheckH2810() { engine::RunBedCheckH2810(engine_); }

// The edition comes from the caller, as in RunFileExistsChecks, and is not looked up here, so it
// must be the one that belongs to the files being checked.
void EngineSteps::CheckBoringSubXmls(const std::string& edition) { engine::CheckBoringSubXmls(engine_, edition); }

void EngineSteps::RunStlistCheck() { engine::RunStlistCheck(engine_); }

void EngineSteps::RunDataSheetCheck() { engine::RunDataSheetCheck(engine_); }

void EngineSteps::LoadDataSheetErrFile() { engine::LoadDataSheetErrFile(engine_); }

}  // namespace varnel::mainwin
