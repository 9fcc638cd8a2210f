#include "engine/existence_runs.h"

#include <filesystem>
#include <system_error>

#include "engine/checks_not_built.h"
#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/plugin_calls.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

using namespace shared::edition_literals;

namespace {

enum class RowRule {
  Due,        // the XML has an edition that fits the management file
  FromH2005,  // the XML's edition is H2005 or later
};

// A row names its management XML; the export and the folder lists come from its kind.
struct ExistsRow {
  const char* xml;
  RowRule rule;
  bool emptiesLists = true;  // the survey rows share one list, emptied after the last
  shared::KindFile of = {};  // the row's kind and management file
  std::string exportName = {};
  std::vector<FolderList> lists = {};
};

std::vector<FolderList> ListsOf(const shared::ListedFile& file) { return {file.lists.begin(), file.lists.end()}; }

const std::vector<ExistsRow>& ExistsRows() {
  static const std::vector<ExistsRow> rows = [] {
    std::vector<ExistsRow> rows = {
        {"PHOTO\\PHOTO.XML", RowRule::FromH2005},
        {"REPORT\\REPORT.XML", RowRule::Due},
        {"OPENREP\\OPENREP.XML", RowRule::Due},
        {"DRAWING\\DRAWING.XML", RowRule::Due},
        {"DRAWINGS\\DRAWINGS.XML", RowRule::Due},
        {"DRAWINGF\\DRAWINGF.XML", RowRule::Due},
        {"BORING\\BORING.XML", RowRule::FromH2005},
        // After photo and drawing: the meeting records' export reads their work files too.
        {"MEET\\MEET.XML", RowRule::Due},
        {"PLAN\\PLAN.XML", RowRule::Due},
        {"REGISTER\\REGISTER.XML", RowRule::Due},
        {"OTHRS\\OTHRS.XML", RowRule::Due},
        {"SURVEY\\KITEN\\SURV_KTN.XML", RowRule::Due, false},
        {"SURVEY\\SUIJUN\\SURV_SJN.XML", RowRule::Due, false},
        {"SURVEY\\CHIKEI\\SURV_CHI.XML", RowRule::Due, false},
        {"SURVEY\\ROSEN\\SURV_RSN.XML", RowRule::Due, false},
        {"SURVEY\\KASEN\\SURV_KSN.XML", RowRule::Due, false},
        {"SURVEY\\YOUCHI\\SURV_YCH.XML", RowRule::Due, false},
        {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", RowRule::Due, false},
        {"SURVEY\\DOC\\SURV_DOC.XML", RowRule::Due, false},
        {"SURVEY\\SGTN\\SURV_SGT.XML", RowRule::Due, true},
    };
    for (ExistsRow& row : rows) {
      row.of = shared::FindKindFile(row.xml);
      row.exportName = row.of.file->existsExport;
      row.lists = ListsOf(*row.of.file);
    }
    return rows;
  }();
  return rows;
}

bool RowIsDue(const Engine& engine, const ExistsRow& row, const shared::Edition& management,
              const shared::Edition& edition) {
  // An unknown edition is before every threshold and never due.
  const auto due = [&] { return !edition.IsUnknown() && IsEditionCompatible(engine, row.xml, management, edition); };
  switch (row.rule) {
    case RowRule::FromH2005:
      return !shared::editions::IsOldLayout(edition);
    case RowRule::Due: {
      // A sub-XML whose folder the kind's management file does not declare in its edition.
      const shared::EditionTest declaredIn = row.of.file->declaredIn;
      if (declaredIn && !declaredIn(GetXmlEdition(engine, std::string(row.of.kind->managementXml)))) return false;
      return due();
    }
  }
  return false;
}

std::string PassedEdition(const ExistsRow& row, const shared::Edition& edition) {
  const std::string xml = row.xml;
  if (xml == "PHOTO\\PHOTO.XML") return "H2005";  // every photo edition is served by H2005
  if (xml == "REPORT\\REPORT.XML") return shared::PluginEditionOf(xml, edition.Code());
  return edition.Code();
}

void EmptyLists(FolderLists& folderLists, const std::vector<FolderList>& lists) {
  for (FolderList entry : lists) folderLists[entry].clear();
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
  if (NoteIfExportNotBuilt(engine, r.exportName)) return ExistsVerdict::GoOn;
  std::vector<std::string> lists;
  for (const FolderList entry : r.lists) lists.push_back(engine.state.media.folderLists[entry]);
  return CallFileExistsExport(engine, r.xmlPath, r.exportName, r.edition, lists, engine.state.MediaCount);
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
    if (row.emptiesLists) EmptyLists(engine.state.media.folderLists, row.lists);
  }
}

void RunBoringFileChecks(Engine& engine) { RunBoringFileChecks(engine, CallExistsExport); }

void RunBoringFileChecks(Engine& engine, const ExistsCaller& call) {
  auto& st = engine.state;
  struct SubList {
    const char* xml;
    const char* workFile;
    std::string exportName = {};  // the export and its one list are the sub-XML's kind's
    FolderList list = {};
  };
  static const std::vector<SubList> kSubLists = [] {
    std::vector<SubList> subs = {{"BORING\\PIC\\COREPIC.XML", "BoringCorepicFile.BIN"},
                                 {"BORING\\OTHRS\\OTHRFLS.XML", "BoringOthrflsFile.BIN"},
                                 {"BORING\\TEST\\GRNDTST.XML", "BoringGrndtst3File.BIN"}};
    for (SubList& sub : subs) {
      const shared::ListedFile& file = *shared::FindKindFile(sub.xml).file;
      sub.exportName = file.existsExport;
      sub.list = file.lists.front();
    }
    return subs;
  }();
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
        if (!grndtst) EmptyLists(engine.state.media.folderLists, {sub.list});
      }
    }
  }
  EmptyLists(engine.state.media.folderLists, {kListBoringTest});
}

}  // namespace varnel::engine
