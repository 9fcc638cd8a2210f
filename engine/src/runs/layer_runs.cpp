// The layer-name checks of the listed drawings: the three drawing folders and the
// survey drawings.
#include <algorithm>
#include <array>

#include "engine/document_check_runs.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/result_grids.h"
#include "list_walk.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"

namespace varnel::engine {
namespace {

constexpr runs::ListLayout DrawingList(std::string_view fileName) {
  return runs::ListOf(fileName, &shared::DrawingFileRecord::path);
}

// The code picks the work list of a survey kind; the XML path gives the edition that decides
// whether its drawings are checked.
struct SurveyKind {
  const char* code;
  const char* xml;
};

constexpr std::array<SurveyKind, 8> kSurveyKinds{{
    {"KTN", "SURVEY\\KITEN\\SURV_KTN.XML"},
    {"SJN", "SURVEY\\SUIJUN\\SURV_SJN.XML"},
    {"CHI", "SURVEY\\CHIKEI\\SURV_CHI.XML"},
    {"SGT", "SURVEY\\SGTN\\SURV_SGT.XML"},
    {"RSN", "SURVEY\\ROSEN\\SURV_RSN.XML"},
    {"KSN", "SURVEY\\KASEN\\SURV_KSN.XML"},
    {"YCH", "SURVEY\\YOUCHI\\SURV_YCH.XML"},
    {"OYO", "SURVEY\\OTHRSOYO\\SURV_OYO.XML"},
}};

// Lines of a work TSV split at TAB only; an unreadable or absent file gives none.
std::vector<std::vector<std::string>> ReadTsv(const Engine& engine, std::string_view fileName) {
  std::vector<std::vector<std::string>> rows;
  const auto lines = platform::ReadCp932Lines(engine.WorkPath(fileName));
  if (!lines) return rows;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    // One field is there from the start, so a line without TAB gives one field, and A, TAB, TAB, B
    // gives three with an empty middle one.
    std::vector<std::string> fields(1);
    for (char c : line) {
      if (c == '\t') fields.emplace_back();
      else fields.back().push_back(c);
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

// Rows may be shorter than the columns asked for; a missing field reads the same as a blank one.
std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

LayerListerSetup ListerSetup(const Engine& engine) {
  LayerListerSetup setup;
  setup.programFolder = engine.programFolder;
  setup.workFolder = std::filesystem::path(engine.state.WorkFolder);
  setup.tempFolder = std::filesystem::path(engine.state.TempFolder);
  setup.batch = engine.IsBatch();
  return setup;
}

std::string ListEdition(Engine& engine, const char* xml) {
  return GetLayerRuleEdition(engine, xml, GetXmlEdition(engine, xml));
}

// The error_code form does not throw: a path that cannot be queried counts as no list, and the
// callers skip that kind.
bool ListExists(const Engine& engine, std::string_view fileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(engine.WorkPath(fileName), ec);
}

}  // namespace

// Built on the first call from the CheckFile folder and reused for later drawings until Clear.
// Clear destroys the object, so the reference must not be kept beyond it.
LayerRuleTables& DocumentCheckTables::Rules(const Engine& engine) {
  if (!rules) rules.emplace(engine.programFolder / "CheckFile");
  return *rules;
}

void DocumentCheckTables::Clear() {
  pdf.Clear();
  rules.reset();
  ZumenGaiyoTbl.clear();
  LayerJyohoTbl.clear();
  LayerResultTbl.clear();
  SvyLayerResultTbl.clear();
}

void LoadDrawingInfo(Engine& engine, DocumentCheckTables& tables, const std::string& xmlPath) {
  auto& rows = tables.ZumenGaiyoTbl;
  // Emptied before the lookup, so that an XML without work files leaves no rows of the previous
  // one.
  rows.clear();
  const shared::work::DrawingWorkFiles* files = shared::work::DrawingWorkFilesOf(xmlPath);
  if (!files) return;
  for (const auto& f : ReadTsv(engine, files->drawingInfo))
    rows.push_back(TZumenGaiyo{Field(f, 0), Field(f, 1), Field(f, 2), Field(f, 3), Field(f, 4)});
}

void LoadAddedLayers(Engine& engine, DocumentCheckTables& tables, const std::string& xmlPath) {
  auto& rows = tables.LayerJyohoTbl;
  rows.clear();
  const shared::work::DrawingWorkFiles* files = shared::work::DrawingWorkFilesOf(xmlPath);
  if (!files) return;
  // Only the first and third columns are kept; a line with two fields gives an empty second value.
  for (const auto& f : ReadTsv(engine, files->addedLayers)) rows.push_back(TLayerJyoho{Field(f, 0), Field(f, 2)});
}

// Goes through the drawing kinds in table order and checks the listed drawings of medium mediaNo.
// For each kind reached it loads the drawing info and added layers, skips the kind if its list is
// absent, and otherwise lets WalkListFile call back per drawing. Result rows collect in
// LayerResultTbl across kinds and media, since nothing here clears them.
void RunDrawingLayerChecks(Engine& engine, DocumentCheckTables& tables, bool& mediumPresent, int mediaNo) {
  static constexpr const char* kRunText = "レイヤ名チェック中";
  const LayerListerSetup lister = ListerSetup(engine);
  for (const shared::work::DrawingWorkFiles& kind : shared::work::kDrawingWorkFiles) {
    const std::string xml(kind.xmlPath);
    const runs::ListLayout list = DrawingList(kind.drawingList);
    // Read also without a list, so the rows of the last XML stay for the survey drawings.
    LoadDrawingInfo(engine, tables, xml);
    LoadAddedLayers(engine, tables, xml);
    if (!ListExists(engine, list.fileName)) continue;
    const std::string edition = ListEdition(engine, xml.c_str());
    // Findings reported through this callback go to the file structure grid and are counted by
    // AddFileStrcFinding itself; the layer rows are counted separately after each drawing.
    LayerCheckContext context{tables.Rules(engine), lister,
                              [&](const Finding& finding) { AddFileStrcFinding(engine, finding); },
                              tables.ZumenGaiyoTbl, tables.LayerJyohoTbl};
    const bool walked = runs::WalkListFile(
        engine, list, mediumPresent, mediaNo, kRunText, [&](const std::string& listed, int count) {
          const auto path = runs::MediaFilePath(engine, std::string(kind.folder), listed);
          // A drawing without an edition is read as one of the old layout.
          if (shared::editions::IsOldLayout(shared::Edition::Parse(edition))) {
            CheckP21LayersBeforeH2005(context, path, mediaNo, tables.LayerResultTbl);
          } else {
            CheckDrawingLayers(context, xml, path, mediaNo, edition, tables.LayerResultTbl);
          }
          if (runs::ListedExtension(listed) == ".P21")
            engine.Ui().SetProgress(runs::kChecking, kRunText, listed, 1, count);
          // Done after each drawing rather than after the list, so that reaching the limit can set
          // CancelFlag in the middle of a walk.
          CountFindingsAgainstLimit(engine, CountLayerFindings(tables, listed, false));
        });
    // A walk that returns false ends the whole function, and the remaining kinds are left
    // unchecked.
    if (!walked) return;
  }
}

// Must run after RunDrawingLayerChecks for the same medium, because the drawing info and added
// layers given to the context were loaded there. Kinds without a list, or whose edition lacks the
// H2012 survey layout, are passed over without a finding. Rows go into SvyLayerResultTbl, apart
// from the drawing rows, so CountLayerFindings is called with survey set to true.
void RunSurveyLayerChecks(Engine& engine, DocumentCheckTables& tables, bool& mediumPresent, int mediaNo) {
  static constexpr const char* kRunText = "測量レイヤ名チェック中";
  const LayerListerSetup lister = ListerSetup(engine);
  for (const SurveyKind& kind : kSurveyKinds) {
    const std::string listName = shared::work::SurvListFile(kind.code, "FName");
    if (!ListExists(engine, listName.c_str())) continue;
    const std::string edition = ListEdition(engine, kind.xml);
    if (!shared::editions::SurveyHasH2012Layout(shared::Edition::Parse(edition))) continue;
    // The added layers in memory are those of the last drawing XML read.
    LayerCheckContext context{tables.Rules(engine), lister,
                              [&](const Finding& finding) { AddFileStrcFinding(engine, finding); },
                              tables.ZumenGaiyoTbl, tables.LayerJyohoTbl};
    const runs::ListLayout layout = runs::ListOf(listName, &shared::SurvFileRecord::path);
    const bool walked = runs::WalkListFile(
        engine, layout, mediumPresent, mediaNo, kRunText, [&](const std::string& listed, int count) {
          const auto path = runs::MediaFilePath(engine, "SURVEY", listed);
          CheckSurveyDrawingLayers(context, path, mediaNo, edition, tables.SvyLayerResultTbl);
          const std::string extension = runs::ListedExtension(listed);
          // Survey lists show progress for .P2Z as well, unlike the drawing lists.
          if (extension == ".P21" || extension == ".P2Z")
            engine.Ui().SetProgress(runs::kChecking, kRunText, listed, 1, count);
          CountFindingsAgainstLimit(engine, CountLayerFindings(tables, listed, true));
        });
    if (!walked) return;
  }
}

// Compares file names in upper case and counts the rows with ErrCode above 0: if "a001.p21" has
// rows with codes 0, 5 and 7, a call for "A001.P21" gives 2. The rows must already be in the
// table, so the call follows the check of the drawing.
int CountLayerFindings(const DocumentCheckTables& tables, const std::string& listedPath, bool survey) {
  const std::string wanted = platform::AsciiUpperCase(runs::ListedFileName(listedPath));
  const auto& rows = survey ? tables.SvyLayerResultTbl : tables.LayerResultTbl;
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const TLayerResultTable& row) {
    return row.ErrCode > 0 && platform::AsciiUpperCase(row.wFName) == wanted;
  }));
}

}  // namespace varnel::engine
