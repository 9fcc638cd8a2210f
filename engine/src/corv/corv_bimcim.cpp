/*
 * Examines the CORV and BIM/CIM folders of a medium and later turns what was gathered into
 * findings. CheckCorvBimCim fills a state that the caller passes in, where a condition met on one
 * medium stays met for the next, so several media add up to one result. AddCorvBimCimMessages then
 * reports the conditions still unmet, which is why it belongs after the last medium and why the
 * state has to be reset before a new run. The management file's edition selects the expected
 * folder forms and the naming rules; the check options decide which half runs.
 */
#include "engine/corv_bimcim.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/checks_not_built.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FolderOnMedium(const fs::path& root, std::string_view rel) {
  auto found = platform::FindPathNoCase(root, rel);
  std::error_code ec;
  if (!found || fs::is_symlink(*found, ec) || !fs::is_directory(*found, ec)) return std::nullopt;
  return found;
}

bool HoldsFile(const std::optional<fs::path>& folder, std::string_view name) {
  if (!folder) return false;
  const auto found = platform::FindPathNoCase(*folder, name);
  std::error_code ec;
  return found && !fs::is_directory(*found, ec);
}

// The edition the guides of the medium's management file follow: its 適用要領基準, read
// from the medium itself (the staging copy of the set is not touched), else its DTD's.
shared::Edition ManagementEdition(Engine& engine) {
  const std::string index = "INDEX_" + engine.state.CheckKind + ".XML";
  const shared::Edition recorded = GetXmlEdition(engine, index);
  const platform::MediumFile file = MediumFileOf(engine.state, index);
  return file.ok() ? GetEditionByStandardOf(index, file.path, recorded) : recorded;
}

// The first row of the kind and edition; all "0" when the table has none, so that no
// earlier medium's or run's row is used.
bool LoadBimCimRow(Engine& engine, const shared::Edition& edition, TBimCimChk& row) {
  const auto table = platform::ReadRequiredTable(engine.CheckFilePath(kBimCimTableName));
  if (!table) {
    ReportFailure(engine, platform::MissingDataFileText(engine.CheckFilePath(kBimCimTableName)));
    return false;
  }
  row = TBimCimChk{};
  for (const std::string& line : table->lines) {
    std::vector<std::string> f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0] != engine.state.CheckKind || f[1] != edition.Code()) continue;
    // Short rows are padded with empty fields, which read as not expected because the later tests
    // compare with "1": a row of three fields gets three empty ones. Longer rows keep their
    // length, the extra fields unused.
    f.resize(std::max<std::size_t>(f.size(), 6));
    row = {f[2], f[3], f[4], f[5]};
    break;
  }
  return true;
}

// Raises a flag but does not lower it, which lets a file on a second medium complete what the
// first one lacked.
void Set(FormFlags& flags, std::size_t flag, bool value) {
  if (value) flags[flag] = true;
}

// The folder, DOCUMENT, CHECK.PDF, PRCORV.XLS(X), the two PDFs, a file outside DOCUMENT.
void CheckForm(const std::optional<fs::path>& f, FormFlags& flags, bool examineDocuments, bool withPdfs,
               bool anyEntryForCheck, bool (*plan)(const fs::path&), bool (*report)(const fs::path&)) {
  // With no folder, d is null too, so the flags stay down except those of a check not asked for,
  // which are raised at once: 2 and 3 when examineDocuments is false, 4 and 5 when withPdfs is
  // false.
  const std::optional<fs::path> d = f ? FolderOnMedium(*f, "DOCUMENT") : std::nullopt;
  Set(flags, 0, f.has_value());
  Set(flags, 1, d.has_value());
  Set(flags, 2, !examineDocuments || HoldsFile(d, "CHECK.PDF") || (anyEntryForCheck && d && CountFolderEntries(*d) > 0));
  Set(flags, 3, !examineDocuments || HoldsFile(d, "PRCORV.XLS") || HoldsFile(d, "PRCORV.XLSX"));
  Set(flags, 4, !withPdfs || (d && plan(*d)));
  Set(flags, 5, !withPdfs || (d && report(*d)));
  Set(flags, 6, f && CountFilesOutsideDocument(*f) > 0);
}

void CheckCimFolder(const fs::path& root, FormFlags& flags, bool withPdfs) {
  CheckForm(FolderOnMedium(root, "CORV\\CIM"), flags, true, withPdfs, true, HasCimPlanPdf, HasCimReportPdf);
}

// light: CHECK.PDF and PRCORV.XLS(X) not required.
void CheckBimCimFolder(const fs::path& root, std::string_view rel, FormFlags& flags, bool light) {
  CheckForm(FolderOnMedium(root, rel), flags, !light, true, false, HasBimCimPlanPdf, HasBimCimReportPdf);
}

// The management file's edition row of the set's kind; null for an edition it has none of.
const shared::EditionRow* IndexRow(const Engine& engine, const shared::Edition& edition) {
  return shared::Editions().FindIndex(engine.state.CheckKind, edition.Code());
}

// Finds which folder form the medium uses and examines it. A form the table row does not expect is
// not counted, even if its folder is there. With none or several, no contents are checked here,
// and AddCimMessages works from the found flags and the count.
void CheckCimPart(Engine& engine, CorvBimCimState& s, const shared::Edition& edition) {
  EngineState& st = engine.state;
  const fs::path root(st.MediaRoot);
  const TBimCimChk& c = s.BimCimChk;
  const bool cim = FolderOnMedium(root, "CORV\\CIM").has_value();
  const bool corvBimCim = FolderOnMedium(root, "CORV\\BIMCIM").has_value();
  const bool bimCim = FolderOnMedium(root, "BIMCIM").has_value();
  enum class Form { None, Weak, Strong, CorvBimCim, BimCim } found = Form::None;
  int n = 0;
  // Weak and strong share the CORV\CIM folder: a row with "1" for both makes n 2 when that folder
  // exists, which counts as several forms. The variable found holds the last form counted and is
  // meaningful only while n is 1.
  const auto count = [&](bool expected, bool present, bool& flag, Form form) {
    if (!expected || !present) return;
    ++n;
    flag = true;
    found = form;
  };
  count(c.CorvCimWeak == "1", cim, s.CimFound, Form::Weak);
  count(c.CorvCimStrong == "1", cim, s.CimFound, Form::Strong);
  count(c.CorvBimCim == "1", corvBimCim, s.BimFound, Form::CorvBimCim);
  count(c.BimCim == "1", bimCim, s.BimCimFound, Form::BimCim);
  if (n == 1) {
    switch (found) {
      case Form::Weak:
      case Form::Strong:
        st.CimGuideText = "令和02年03月もしくはそれ以前の手引きで作成されています。";
        CheckCimFolder(root, s.CimFolderFlags, found == Form::Strong);
        MarkEmptyFolders(engine, root, "CORV\\", s.CorvCimEmptyFolders);
        break;
      case Form::CorvBimCim:
        st.CimGuideText = "令和03年03月版で作成されています。";
        CheckBimCimFolder(root, "CORV\\BIMCIM", s.BimCimFolderFlags, false);
        MarkEmptyFolders(engine, root, "CORV\\", s.CorvCimEmptyFolders);
        break;
      case Form::BimCim:
        // The folder's contents are checked only for an edition with a guide text. Without one its
        // flags are left as they were, while BimCimFound is already set and empty folders are
        // still marked.
        if (const shared::EditionRow* row = IndexRow(engine, edition);
            row != nullptr && !row->Text(shared::Feature::BimCimGuide).empty()) {
          st.CimGuideText = row->Text(shared::Feature::BimCimGuide);
          CheckBimCimFolder(root, "BIMCIM", s.BimCimFolderFlags, !row->Flag(shared::Feature::BimCimDocuments));
        }
        MarkEmptyFolders(engine, root, "BIMCIM\\", s.CorvCimEmptyFolders);
        break;
      case Form::None:
        break;
    }
  }
  // The highest count of a single medium is kept, not a sum: media with 2 and then 1 forms give 2,
  // two media with one form each give 1.
  s.BimCimFormsMax = std::max(s.BimCimFormsMax, n);
}

bool CheckCorvPart(Engine& engine, CorvBimCimState& s, const shared::Edition& edition) {
  EngineState& st = engine.state;
  const fs::path root(st.MediaRoot);
  if (const auto corv = FolderOnMedium(root, "CORV")) {
    s.CorvFolderFlags[0] = true;
    if (CountSubfolders(*corv) > 0) s.CorvFolderFlags[1] = true;
    // Files directly in CORV are taken off the deep count: 5 files in all with 2 of them at the
    // top leave 3, so the flag goes up; 2 and 2 leave 0 and it is not raised.
    if (CountFilesDeep(*corv) - CountFolderFiles(*corv) > 0) s.CorvFolderFlags[2] = true;
    if (const shared::EditionRow* row = IndexRow(engine, edition);
        row != nullptr && !row->Text(shared::Feature::CorvBasis).empty()) {
      st.CorvBasisText = row->Text(shared::Feature::CorvBasis);
    }
    if (shared::editions::HasCorvRules(edition)) {
      const auto rules = LoadCorvNamingRules(engine, st.CheckKind, edition.Code());
      // Rules that cannot be loaded end the check with a failure, while an empty list goes on to
      // the name check, for kind "C" with a notice first.
      if (!rules) {
        ReportFailure(engine, CorvNamingTableName(st.CheckKind, edition.Code()) + "がありません。");
        return false;
      }
      // The design work's LANDXML names need no table; the construction rules are its rows.
      if (st.CheckKind == "C" && rules->empty()) {
        NoteEmptyTable(engine, TableCheck::CorvNames, CorvNamingTableName(st.CheckKind, edition.Code()));
      }
      CheckCorvNames(*rules, st.CheckKind, *corv, s.names);
    }
  }
  MarkEmptyFolders(engine, root, "CORV\\", s.CorvCimEmptyFolders);
  return true;
}

// Messages of the seven flags: the folder of the form in front, the rest after it.
void AddFormMessages(Engine& engine, const FormFlags& flags, const std::string& folder, const std::string& pdfKind) {
  // Indexed like the flags, so the order has to match the numbers CheckForm uses: entry 3 is the
  // PRCORV finding because flag 3 is the PRCORV test.
  const Finding findings[7] = {
      {std::string(ids::kBimCimFolderMissing), {folder}},
      {std::string(ids::kBimCimDocumentMissing), {folder}},
      {std::string(ids::kBimCimCheckPdfMissing), {folder}},
      {std::string(ids::kBimCimPrCorvMissing), {folder}},
      {std::string(ids::kBimCimPlanMissing), {folder, pdfKind}},
      {std::string(ids::kBimCimReportMissing), {folder, pdfKind}},
      {std::string(ids::kBimCimNoResultFiles), {folder}},
  };
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (!flags[i]) AddFileStrcFinding(engine, findings[i]);
  }
}

void AddCimMessages(Engine& engine, const CorvBimCimState& s) {
  const TBimCimChk& c = s.BimCimChk;
  // Several forms on one medium replace the detailed messages, as the contents of such a medium
  // were not examined.
  if (s.BimCimFormsMax >= 2) {
    AddFileStrcFinding(engine, {std::string(ids::kBimCimSeveralForms), {}});
    return;
  }
  bool any = false;
  if (c.CorvCimWeak == "1" && s.CimFound) {
    AddFormMessages(engine, s.CimFolderFlags, "CORV\\CIM", "CIM");
    any = true;
  }
  if (c.CorvCimStrong == "1" && s.CimFound) {
    AddFormMessages(engine, s.CimFolderFlags, "CORV\\CIM", "CIM");
    any = true;
  }
  if (c.CorvBimCim == "1" && s.BimFound) {
    AddFormMessages(engine, s.BimCimFolderFlags, "CORV\\BIMCIM", "BIMCIM");
    any = true;
  }
  if (c.BimCim == "1" && s.BimCimFound) {
    AddFormMessages(engine, s.BimCimFolderFlags, "BIMCIM", "BIMCIM");
    any = true;
  }
  if (any) return;
  // No expected form was found, so one missing folder is named, the first in the order BIMCIM,
  // CORV\BIMCIM, CORV\CIM: a row expecting both BIMCIM and CORV\CIM gives the BIMCIM finding
  // alone.
  if (c.BimCim == "1") {
    if (!s.BimCimFound) AddFileStrcFinding(engine, {std::string(ids::kBimCimFolderMissing), {"BIMCIM"}});
  } else if (c.CorvBimCim == "1") {
    if (!s.BimFound) AddFileStrcFinding(engine, {std::string(ids::kBimCimFolderMissing), {"CORV\\BIMCIM"}});
  } else if (c.CorvCimStrong == "1" || c.CorvCimWeak == "1") {
    if (!s.CimFound) AddFileStrcFinding(engine, {std::string(ids::kBimCimFolderMissing), {"CORV\\CIM"}});
  }
}

void AddCorvMessages(Engine& engine, const CorvBimCimState& s) {
  if (s.CorvFolderFlags[0]) {
    if (!s.CorvFolderFlags[1]) AddFileStrcFinding(engine, {std::string(ids::kCorvNoSubfolder), {}});
    if (!s.CorvFolderFlags[2]) AddFileStrcFinding(engine, {std::string(ids::kCorvNoFiles), {}});
  } else {
    AddFileStrcFinding(engine, {std::string(ids::kCorvFolderMissing), {}});
  }
  for (const auto* list : {&s.names.ewFolders, &s.names.corvFiles, &s.names.landXmlFiles}) {
    for (const std::string& path : *list) AddFileStrcFinding(engine, {std::string(ids::kCorvNaming), {path}});
  }
}

}  // namespace

void ResetCorvBimCimState(Engine& engine, CorvBimCimState& state) {
  state = CorvBimCimState{};
  // These texts live in the engine's state, so replacing the CorvBimCimState does not clear them.
  engine.state.CimGuideText.clear();
  engine.state.CorvBasisText.clear();
}

// False means that a required table was missing and the failure was already reported; findings
// about the medium are left in the state and do not make it false.
bool CheckCorvBimCim(Engine& engine, CorvBimCimState& s) {
  const bool cim = engine.options.IsChecked(CheckOption::BimCimWorks);
  const bool corv = engine.options.IsChecked(CheckOption::CorvWorks);
  if (!cim && !corv) return true;  // nothing of this check is wanted; its tables are not needed
  const shared::Edition edition = ManagementEdition(engine);
  if (cim) {
    if (!LoadBimCimRow(engine, edition, s.BimCimChk)) return false;
    CheckCimPart(engine, s, edition);
  } else {
    s.CimFolderFlags.fill(true);
    s.BimCimFolderFlags.fill(true);
  }
  if (!corv) {
    s.CorvFolderFlags.fill(false);
    return true;
  }
  return CheckCorvPart(engine, s, edition);
}

void AddCorvBimCimMessages(Engine& engine, const CorvBimCimState& s) {
  const bool cim = engine.options.IsChecked(CheckOption::BimCimWorks);
  const bool corv = engine.options.IsChecked(CheckOption::CorvWorks);
  if (cim) AddCimMessages(engine, s);
  if (corv) AddCorvMessages(engine, s);
  if (!cim && !corv) return;
  // Both halves add to this one list, so it is reported once after them; a row gives a finding
  // while its Flg is false.
  for (const TCorvCimEmptyFolderList& row : s.CorvCimEmptyFolders) {
    if (!row.Flg) AddFileStrcFinding(engine, {std::string(ids::kCorvEmptyFolder), {row.Path}});
  }
}

}  // namespace varnel::engine
