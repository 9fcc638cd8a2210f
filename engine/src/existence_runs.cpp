#include "engine/existence_runs.h"

#include <filesystem>
#include <system_error>

#include "engine/checks_not_built.h"
#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/plugin_calls.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

using namespace shared::edition_literals;

namespace {

enum class RowRule {
  Due,              // the XML has an edition that fits the management file
  FromH2005,        // the XML's edition is H2005 or later
  SurveyFromH2012,  // due, and SURVEY\SURVEY.XML is of H2012 or later
  SurveyFromR0303,  // due, and SURVEY\SURVEY.XML is of R0303 or later
};

struct ExistsRow {
  const char* xml;
  const char* exportName;
  RowRule rule;
  std::vector<FolderListEntry> lists;
  bool emptiesLists = true;  // the survey rows share one list, emptied after the last
};

const std::vector<ExistsRow>& ExistsRows() {
  static const std::vector<ExistsRow> rows = {
      {"PHOTO\\PHOTO.XML", "FileExistsCheckPhoto", RowRule::FromH2005, {kListPhotoPic, kListPhotoDra}},
      {"REPORT\\REPORT.XML", "FileExistsCheckRep", RowRule::Due, {kListReport, kListReportOrg}},
      {"OPENREP\\OPENREP.XML", "FileExistsCheckOpenRep", RowRule::Due, {kListOpenRep}},
      {"DRAWING\\DRAWING.XML", "FileExistsCheckDraw", RowRule::Due, {kListDrawing}},
      {"DRAWINGS\\DRAWINGS.XML", "FileExistsCheckDrawS", RowRule::Due, {kListDrawingS}},
      {"DRAWINGF\\DRAWINGF.XML", "FileExistsCheckDrawF", RowRule::Due, {kListDrawingF}},
      {"BORING\\BORING.XML", "FileExistsCheckBoring", RowRule::FromH2005,
       {kListBoringData, kListBoringLog, kListBoringDra}},
      // After photo and drawing: the meeting records' export reads their work files too.
      {"MEET\\MEET.XML", "FileExistsCheckMeet", RowRule::Due, {kListMeetOrg}},
      {"PLAN\\PLAN.XML", "FileExistsCheckPlan", RowRule::Due, {kListPlanOrg}},
      {"REGISTER\\REGISTER.XML", "FileExistsCheckRegister", RowRule::Due, {kListRegister}},
      {"OTHRS\\OTHRS.XML", "FileExistsCheckOthrs", RowRule::Due, {kListOthrsOrg}},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\SUIJUN\\SURV_SJN.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\CHIKEI\\SURV_CHI.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\ROSEN\\SURV_RSN.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\KASEN\\SURV_KSN.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\YOUCHI\\SURV_YCH.XML", "FileExistsCheckSurv", RowRule::Due, {kListSurvey}, false},
      {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", "FileExistsCheckSurv", RowRule::SurveyFromH2012, {kListSurvey}, false},
      {"SURVEY\\DOC\\SURV_DOC.XML", "FileExistsCheckSurvDoc", RowRule::SurveyFromH2012, {kListSurvey}, false},
      {"SURVEY\\SGTN\\SURV_SGT.XML", "FileExistsCheckSurv", RowRule::SurveyFromR0303, {kListSurvey}, true},
  };
  return rows;
}

bool RowIsDue(const Engine& engine, const ExistsRow& row, const shared::Edition& management,
              const shared::Edition& edition) {
  // An unknown edition is before every threshold and never due.
  const auto due = [&] { return !edition.IsUnknown() && IsEditionCompatible(engine, row.xml, management, edition); };
  switch (row.rule) {
    case RowRule::FromH2005:
      return !shared::editions::IsOldLayout(edition);
    case RowRule::Due:
      return due();
    case RowRule::SurveyFromH2012:
      return shared::editions::SurveyHasH2012Layout(GetXmlEdition(engine, "SURVEY\\SURVEY.XML")) && due();
    case RowRule::SurveyFromR0303:
      return shared::editions::SurveyHasSgtnFolder(GetXmlEdition(engine, "SURVEY\\SURVEY.XML")) && due();
  }
  return false;
}

std::string PassedEdition(const ExistsRow& row, const shared::Edition& edition) {
  const std::string xml = row.xml;
  if (xml == "PHOTO\\PHOTO.XML") return "H2005";  // every photo edition is served by H2005
  if (xml == "REPORT\\REPORT.XML") return shared::PluginEditionOf(xml, edition.Code());
  return edition.Code();
}

void EmptyLists(Engine& engine, const std::vector<FolderListEntry>& lists) {
  for (FolderListEntry entry : lists) engine.state.FolderFileList[entry].clear();
}

bool WorkFileExists(const Engine& engine, const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(engine.WorkPath(name), ec);
}

ExistsVerdict Call(Engine& engine, const ExistsCaller& call, ExistsRequest request) {
  return call ? call(engine, request) : ExistsVerdict::GoOn;
}

}  // namespace

ExistsVerdict CallExistsExport(Engine& engine, const ExistsRequest& r) {
  const auto& lists = engine.state.FolderFileList;
  const auto list = [&](std::size_t slot) -> const std::string& {
    static const std::string kEmpty;
    return slot < r.lists.size() ? lists[r.lists[slot]] : kEmpty;
  };
  const int count = engine.state.MediaCount;
  const std::string& e = r.edition;
  const std::string& name = r.exportName;
  if (NoteIfExportNotBuilt(engine, name)) return ExistsVerdict::GoOn;
  // The wrappers of photo and report take their second list from the run state.
  if (name == "FileExistsCheckPhoto") return CallDllFileExistsCheckPhoto(engine, e, list(0), count);
  if (name == "FileExistsCheckRep") return CallDllFileExistsCheckRep(engine, e, list(0), count);
  if (name == "FileExistsCheckOpenRep") return CallDllFileExistsCheckOpRep(engine, e, list(0), count);
  if (name == "FileExistsCheckDraw") return CallDllFileExistsCheckDraw(engine, e, list(0), count);
  if (name == "FileExistsCheckDrawS") return CallDllFileExistsCheckDrawS(engine, e, list(0), count);
  if (name == "FileExistsCheckDrawF") return CallDllFileExistsCheckDrawF(engine, e, list(0), count);
  if (name == "FileExistsCheckBoring") return CallDllFileExistsCheckBoring(engine, e, list(0), list(1), list(2), count);
  if (name == "FileExistsCheckMeet") return CallDllFileExistsCheckMeet(engine, e, list(0), count);
  if (name == "FileExistsCheckPlan") return CallDllFileExistsCheckPlan(engine, e, list(0), count);
  if (name == "FileExistsCheckRegister") return CallDllFileExistsCheckRegister(engine, e, list(0), count);
  if (name == "FileExistsCheckOthrs") return CallDllFileExistsCheckOthrs(engine, e, list(0), count);
  if (name == "FileExistsCheckSurv") return CallDllFileExistsCheckSurv(engine, r.xmlPath, e, list(0), count);
  if (name == "FileExistsCheckSurvDoc") return CallDllFileExistsCheckSurvDoc(engine, r.xmlPath, e, list(0), count);
  if (name == "FileExistsCheckBoringCorepic") return CallDllFileExistsCheckBoringCorepic(engine, e, list(0), count);
  if (name == "FileExistsCheckBoringOthrfls") return CallDllFileExistsCheckBoringOthrfls(engine, e, list(0), count);
  if (name == "FileExistsCheckBoringGrndtst") return CallDllFileExistsCheckBoringGrndtst(engine, e, list(0), count);
  return ExistsVerdict::GoOn;
}

void RunFileExistsChecks(Engine& engine, const shared::Edition& managementEdition) {
  RunFileExistsChecks(engine, managementEdition, CallExistsExport);
}

void RunFileExistsChecks(Engine& engine, const shared::Edition& managementEdition, const ExistsCaller& call) {
  auto& st = engine.state;
  for (const ExistsRow& row : ExistsRows()) {
    if (st.CancelFlag) return;
    const shared::Edition edition = GetXmlEdition(engine, row.xml);
    if (RowIsDue(engine, row, managementEdition, edition)) {
      st.CancelFlag = Call(engine, call, {row.exportName, row.xml, PassedEdition(row, edition), row.lists}) ==
                      ExistsVerdict::StopRun;
    }
    // Handed over (or not due): the lists are not needed again in this run.
    if (row.emptiesLists) EmptyLists(engine, row.lists);
  }
}

void RunBoringFileChecks(Engine& engine) { RunBoringFileChecks(engine, CallExistsExport); }

void RunBoringFileChecks(Engine& engine, const ExistsCaller& call) {
  auto& st = engine.state;
  struct SubList {
    const char* xml;
    const char* exportName;
    FolderListEntry list;
    const char* workFile;
  };
  static const SubList kSubLists[] = {
      {"BORING\\PIC\\COREPIC.XML", "FileExistsCheckBoringCorepic", kListBoringPic, "BoringCorepicFile.BIN"},
      {"BORING\\OTHRS\\OTHRFLS.XML", "FileExistsCheckBoringOthrfls", kListBoringOthrs, "BoringOthrflsFile.BIN"},
      {"BORING\\TEST\\GRNDTST.XML", "FileExistsCheckBoringGrndtst", kListBoringTest, "BoringGrndtst3File.BIN"},
  };
  const shared::Edition boring = GetXmlEdition(engine, "BORING\\BORING.XML");
  if (shared::editions::IsCheckedBoringEdition(boring)) {
    for (const SubList& sub : kSubLists) {
      if (st.CancelFlag) break;
      const shared::Edition edition = GetXmlEdition(engine, sub.xml);
      if (edition != boring) continue;  // a sub-XML of another edition is not checked
      st.CancelFlag =
          Call(engine, call, {sub.exportName, sub.xml, edition.Code(), {sub.list}}) == ExistsVerdict::StopRun;
    }
  } else if (boring.IsUnknown()) {
    std::error_code ec;
    if (!std::filesystem::exists(engine.WorkCdPath("BORING\\BORING.XML"), ec)) {
      // Without the main file the sub-XMLs' own work files still name their documents.
      for (const SubList& sub : kSubLists) {
        if (!WorkFileExists(engine, sub.workFile)) continue;
        const shared::Edition edition = GetXmlEdition(engine, sub.xml);
        const bool grndtst = sub.list == kListBoringTest;
        const bool due = grndtst ? edition != "H1507"_edition : !edition.IsUnknown();
        if (!st.CancelFlag && due) {
          st.CancelFlag =
              Call(engine, call, {sub.exportName, sub.xml, edition.Code(), {sub.list}}) == ExistsVerdict::StopRun;
        }
        if (!grndtst) EmptyLists(engine, {sub.list});
      }
    }
  }
  EmptyLists(engine, {kListBoringTest});
}

}  // namespace varnel::engine
