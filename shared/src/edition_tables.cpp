// Reading the edition tables of a program folder: XMLKanriList.CSV, EditionFeatures.CSV and
// EditionGuidelines.CSV become one registry, or one reason why they cannot.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "edition_tables.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel::shared {

struct EditionRowAccess {
  static std::string& Value(EditionRow& row, Feature feature) { return row.values_[static_cast<std::size_t>(feature)]; }
  static auto& Companions(EditionRow& row) { return row.companions_; }
};
struct EditionRegistryAccess {
  static std::vector<ManagementFile>& Files(EditionRegistry& r) { return r.files_; }
  static std::vector<GuidelineRow>& Guidelines(EditionRegistry& r) { return r.guidelines_; }
};

namespace {

// The management files the checks know, in the order of XMLKanriList.CSV; their editions
// come from the tables.
struct FileSpec {
  char kind;
  std::string_view xmlPath;
  std::string_view workFolder;
  std::string_view messageKey;
  PluginFamily family;
  bool followsIndex;
};
using F = PluginFamily;
constexpr FileSpec kFiles[] = {
    {'C', "INDEX_C.XML", "N", "INDEX_C.XML", F::Construction, false},
    {'C', "PLAN\\PLAN.XML", "PLAN", "PLAN\\PLAN.XML", F::Construction, true},
    {'C', "BORING\\BORING.XML", "BORING", "BORING\\BORING.XML", F::Boring, true},
    {'C', "BORING\\DATA\\BED0000.XML", "BORING\\DATA", "BORING\\DATA\\BED.XML", F::Boring, false},
    {'C', "BORING\\TEST\\GRNDTST.XML", "BORING\\TEST", "BORING\\TEST\\GRNDTST.XML", F::Boring, false},
    {'C', "BORING\\TEST\\STB0000.XML", "BORING\\TEST", "BORING\\TEST\\STBnnnn.XML", F::Boring, false},
    {'C', "BORING\\PIC\\COREPIC.XML", "BORING\\PIC", "BORING\\PIC\\COREPIC.XML", F::Boring, false},
    {'C', "BORING\\OTHRS\\OTHRFLS.XML", "BORING\\OTHRS", "BORING\\OTHRS\\OTHRFLS.XML", F::Boring, false},
    {'C', "DRAWINGS\\DRAWINGS.XML", "DRAWINGS", "DRAWING\\DRAWING.XML", F::Drawing, true},
    {'C', "DRAWINGF\\DRAWINGF.XML", "DRAWINGF", "DRAWING\\DRAWING.XML", F::Drawing, true},
    {'C', "PHOTO\\PHOTO.XML", "PHOTO", "PHOTO\\PHOTO.XML", F::Photo, true},
    {'C', "MEET\\MEET.XML", "MEET", "MEET\\MEET.XML", F::Construction, true},
    {'C', "OTHRS\\OTHRS.XML", "OTHRS", "OTHRS\\OTHRS.XML", F::Construction, true},
    {'C', "REGISTER\\REGISTER.XML", "REGISTER", "REGISTER\\REGISTER.XML", F::Construction, true},
    {'D', "INDEX_D.XML", "N", "INDEX_D.XML", F::Design, false},
    {'D', "REPORT\\REPORT.XML", "REPORT", "REPORT\\REPORT.XML", F::Design, true},
    {'D', "BORING\\BORING.XML", "BORING", "BORING\\BORING.XML", F::Boring, true},
    {'D', "BORING\\DATA\\BED0000.XML", "BORING\\DATA", "BORING\\DATA\\BED.XML", F::Boring, false},
    {'D', "BORING\\TEST\\GRNDTST.XML", "BORING\\TEST", "BORING\\TEST\\GRNDTST.XML", F::Boring, false},
    {'D', "BORING\\TEST\\STB0000.XML", "BORING\\TEST", "BORING\\TEST\\STBnnnn.XML", F::Boring, false},
    {'D', "BORING\\PIC\\COREPIC.XML", "BORING\\PIC", "BORING\\PIC\\COREPIC.XML", F::Boring, false},
    {'D', "BORING\\OTHRS\\OTHRFLS.XML", "BORING\\OTHRS", "BORING\\OTHRS\\OTHRFLS.XML", F::Boring, false},
    {'D', "DRAWING\\DRAWING.XML", "DRAWING", "DRAWING\\DRAWING.XML", F::Drawing, true},
    {'D', "PHOTO\\PHOTO.XML", "PHOTO", "PHOTO\\PHOTO.XML", F::Photo, true},
    {'D', "REGISTER\\REGISTER.XML", "REGISTER", "REGISTER\\REGISTER.XML", F::Design, true},
    {'D', "OPENREP\\OPENREP.XML", "OPENREP", "OPENREP\\OPENREP.XML", F::Design, true},
    {'D', "SURVEY\\SURVEY.XML", "SURVEY", "SURVEY\\SURVEY.XML", F::Survey, true},
    {'D', "SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\KITEN", "SURVEY\\KITEN\\SURV_KTN.XML", F::Survey, true},
    {'D', "SURVEY\\SUIJUN\\SURV_SJN.XML", "SURVEY\\SUIJUN", "SURVEY\\SUIJUN\\SURV_SJN.XML", F::Survey, true},
    {'D', "SURVEY\\CHIKEI\\SURV_CHI.XML", "SURVEY\\CHIKEI", "SURVEY\\CHIKEI\\SURV_CHI.XML", F::Survey, true},
    {'D', "SURVEY\\SGTN\\SURV_SGT.XML", "SURVEY\\SGTN", "SURVEY\\SGTN\\SURV_SGT.XML", F::Survey, true},
    {'D', "SURVEY\\ROSEN\\SURV_RSN.XML", "SURVEY\\ROSEN", "SURVEY\\ROSEN\\SURV_RSN.XML", F::Survey, true},
    {'D', "SURVEY\\KASEN\\SURV_KSN.XML", "SURVEY\\KASEN", "SURVEY\\KASEN\\SURV_KSN.XML", F::Survey, true},
    {'D', "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\YOUCHI", "SURVEY\\YOUCHI\\SURV_YCH.XML", F::Survey, true},
    {'D', "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\OTHRSOYO", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", F::Survey, true},
    {'D', "SURVEY\\DOC\\SURV_DOC.XML", "SURVEY\\DOC", "SURVEY\\DOC\\SURV_DOC.XML", F::Survey, true},
};

// Which rows carry a feature.
enum class Scope { AnyFile, Index, ConstructionIndex, DesignIndex, Report };
// How its value is written: "-" stands for none where a feature may have none.
enum class Form {
  PluginEdition,      // an edition a plug-in of the file's family serves
  PluginEditionOrNone,
  PluginEditions,     // plug-in editions joined by "/", or "-"
  Editions,           // editions joined by "/", or "-"
  Flag,               // "0" or "1"
  Choice,             // one of the listed words
  Text,               // a text, or "-"
};
struct FeatureSpec {
  Feature feature;
  std::string_view name;
  Scope scope;
  Form form;
  std::initializer_list<std::string_view> choices = {};
};
const FeatureSpec kFeatures[] = {
    {Feature::Plugin, "plugin", Scope::AnyFile, Form::PluginEdition},
    {Feature::GuidelinePlugins, "guideline-plugins", Scope::Index, Form::PluginEditions},
    {Feature::CodeListsFrom, "code-lists-from", Scope::Index, Form::PluginEditionOrNone},
    {Feature::DocumentNamesBy, "document-names-by", Scope::ConstructionIndex, Form::PluginEditions},
    {Feature::RegisterNamesBy, "register-names-by", Scope::Index, Form::PluginEditions},
    {Feature::RegisterNewRuleBy, "register-new-rule-by", Scope::Index, Form::PluginEditions},
    {Feature::ReportNamesBy, "report-names-by", Scope::DesignIndex, Form::PluginEditions},
    {Feature::WorksBoxes, "works-boxes", Scope::Index, Form::Choice, {"flags", "choice", "none"}},
    {Feature::OnlineBox, "online-box", Scope::Index, Form::Flag},
    {Feature::PlaneFirst, "plane-first", Scope::Index, Form::Flag},
    {Feature::Datum03, "datum-03", Scope::Index, Form::Flag},
    {Feature::CorvFlags, "corv-flags", Scope::Index, Form::Flag},
    {Feature::BimCimGuide, "bimcim-guide", Scope::Index, Form::Text},
    {Feature::BimCimDocuments, "bimcim-documents", Scope::Index, Form::Flag},
    {Feature::CorvBasis, "corv-basis", Scope::Index, Form::Text},
    {Feature::CorvNaming, "corv-naming", Scope::Index, Form::Text},
    {Feature::DrawingsExempt, "drawings-exempt", Scope::ConstructionIndex, Form::Choice, {"all", "spec", "none"}},
    {Feature::ContractorWord, "contractor-word", Scope::ConstructionIndex, Form::Choice, {"請負者", "受注者"}},
    {Feature::OfficeRow, "office-row", Scope::Index, Form::Flag},
    {Feature::RegisterOrgRepair, "register-org-repair", Scope::ConstructionIndex, Form::Choice,
     {"no", "yes", "dtd-wrong"}},
    {Feature::BoringLayout, "boring-layout", Scope::ConstructionIndex, Form::Editions},
    {Feature::BoringSub, "boring-sub", Scope::Index, Form::Editions},
    {Feature::ZeroOriginals, "zero-originals", Scope::Report, Form::Flag},
};
static_assert(std::size(kFeatures) == kFeatureCount);

// Cells a row writes of itself; like never hands them on.
constexpr std::string_view kLike = "like";
constexpr std::string_view kProbe = "probe";
constexpr std::string_view kRules = "rules";
constexpr std::string_view kGuideline = "guideline";
// A companion file's editions: "with:PHOTO\PHOTO.XML=H2209".
constexpr std::string_view kWith = "with:";
constexpr std::string_view kNoValue = "-";

bool IsIndex(const FileSpec& file) { return file.xmlPath.starts_with("INDEX_"); }

bool InScope(const FeatureSpec& spec, const FileSpec& file) {
  switch (spec.scope) {
    case Scope::AnyFile: return true;
    case Scope::Index: return IsIndex(file);
    case Scope::ConstructionIndex: return IsIndex(file) && file.kind == 'C';
    case Scope::DesignIndex: return IsIndex(file) && file.kind == 'D';
    case Scope::Report: return file.xmlPath == "REPORT\\REPORT.XML";
  }
  return false;
}

const FeatureSpec* FindSpec(std::string_view name) {
  for (const FeatureSpec& spec : kFeatures) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::vector<std::string_view> ListItems(std::string_view value) {
  std::vector<std::string_view> items;
  if (value == kNoValue) return items;
  while (true) {
    const auto slash = value.find('/');
    items.push_back(value.substr(0, slash));
    if (slash == std::string_view::npos) break;
    value.remove_prefix(slash + 1);
  }
  return items;
}

bool IsEditionCode(std::string_view code) { return Edition::Parse(code).IsKnown(); }

// A table line: its number (1 the header) and its fields.
struct Line {
  int number = 0;
  std::vector<std::string> fields;
};

struct Table {
  std::string name;  // "CheckFile\EditionFeatures.CSV"
  std::vector<Line> lines;
};

std::optional<Table> ReadLines(const std::filesystem::path& checkFile, std::string_view file,
                               std::vector<std::string> (*split)(std::string_view)) {
  const auto read = platform::ReadTableFile(checkFile / std::string(file));
  if (!read) return std::nullopt;
  Table table{"CheckFile\\" + std::string(file), {}};
  for (std::size_t i = 0; i < read->lines.size(); ++i) {
    if (platform::Trim(read->lines[i]).empty()) continue;
    table.lines.push_back({static_cast<int>(i) + 2, split(read->lines[i])});
  }
  return table;
}

std::vector<std::string> SplitCsv(std::string_view line) { return platform::SplitQuotedCsv(line); }
std::vector<std::string> SplitComma(std::string_view line) { return platform::SplitCommaText(line); }

// One row of EditionFeatures.CSV as written.
struct RawRow {
  const FileSpec* file = nullptr;
  int line = 0;
  std::string edition;
  std::map<std::string, std::string, std::less<>> cells;  // name -> value, as written
};

class Reader {
 public:
  explicit Reader(std::filesystem::path programFolder) : checkFile_(std::move(programFolder) / "CheckFile") {}

  EditionRegistryRead Read() {
    EditionRegistryRead out;
    EditionRegistry registry;
    if (!ReadGuidelines(registry) || !ReadKanriRows() || !ReadFeatureRows() || !Resolve(registry) ||
        !CheckGuidelines(registry)) {
      out.failure = failure_;
      return out;
    }
    out.registry = std::move(registry);
    return out;
  }

 private:
  struct KanriRow {
    int line;
    std::string kind, xmlPath, workFolder, dtd, dtdVersion, edition;
  };

  bool Fail(std::string text) {
    failure_ = std::move(text);
    return false;
  }
  bool FailAt(const std::string& table, int line, const std::string& text) {
    return Fail(table + "の" + std::to_string(line) + "行目: " + text);
  }
  bool Missing(std::string_view file) { return Fail("CheckFile\\" + std::string(file) + "がありません。"); }

  bool ReadGuidelines(EditionRegistry& registry) {
    const auto table = ReadLines(checkFile_, kGuidelinesTable, SplitCsv);
    if (!table) return Missing(kGuidelinesTable);
    std::set<std::string> seen;
    for (const Line& line : table->lines) {
      const auto& f = line.fields;
      if (f.size() < 4) return FailAt(table->name, line.number, "項目が足りません。");
      if (!IsEditionCode(f[1]) || !IsEditionCode(f[2]))
        return FailAt(table->name, line.number, "版「" + f[1] + "」「" + f[2] + "」が正しくありません。");
      if (f[3] != "0" && f[3] != "1") return FailAt(table->name, line.number, "報告書の値「" + f[3] + "」が正しくありません。");
      if (!seen.insert(f[0]).second) return FailAt(table->name, line.number, "適用要領基準「" + f[0] + "」は2度目です。");
      EditionRegistryAccess::Guidelines(registry).push_back({f[0], f[1], f[2], f[3] == "1"});
    }
    return true;
  }

  bool ReadKanriRows() {
    const auto table = ReadLines(checkFile_, kKanriTable, SplitComma);
    if (!table) return Missing(kKanriTable);
    kanriName_ = table->name;
    for (const Line& line : table->lines) {
      const auto& f = line.fields;
      if (f.size() < 6) return FailAt(table->name, line.number, "項目が足りません。");
      const FileSpec* file = Spec(f[0], f[1]);
      if (file == nullptr) return FailAt(table->name, line.number, "管理ファイル「" + f[0] + "," + f[1] + "」はありません。");
      if (!IsEditionCode(f[5])) return FailAt(table->name, line.number, "版「" + f[5] + "」が正しくありません。");
      kanri_.push_back({line.number, f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    return true;
  }

  bool ReadFeatureRows() {
    const auto table = ReadLines(checkFile_, kFeaturesTable, SplitCsv);
    if (!table) return Missing(kFeaturesTable);
    featuresName_ = table->name;
    for (const Line& line : table->lines) {
      const auto& f = line.fields;
      if (f.size() < 3) return FailAt(featuresName_, line.number, "項目が足りません。");
      RawRow row;
      row.line = line.number;
      row.file = Spec(f[0], f[1]);
      row.edition = f[2];
      if (row.file == nullptr) return FailAt(featuresName_, line.number, "管理ファイル「" + f[0] + "," + f[1] + "」はありません。");
      if (!IsEditionCode(row.edition)) return FailAt(featuresName_, line.number, "版「" + row.edition + "」が正しくありません。");
      for (std::size_t i = 3; i < f.size(); ++i) {
        const std::string cell(platform::Trim(f[i]));
        if (cell.empty()) continue;
        const auto equals = cell.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == cell.size())
          return FailAt(featuresName_, line.number, "「" + cell + "」は「名前=値」ではありません。");
        std::string name = cell.substr(0, equals);
        if (!IsCellName(*row.file, name)) return FailAt(featuresName_, line.number, "機能「" + name + "」はありません。");
        if (!row.cells.emplace(std::move(name), cell.substr(equals + 1)).second)
          return FailAt(featuresName_, line.number, "機能「" + cell.substr(0, equals) + "」は2度目です。");
      }
      for (const RawRow& other : raw_) {
        if (other.file == row.file && other.edition == row.edition)
          return FailAt(featuresName_, line.number, "版" + row.edition + "の行は" + std::to_string(other.line) + "行目にもあります。");
      }
      raw_.push_back(std::move(row));
    }
    return true;
  }

  static const FileSpec* Spec(std::string_view kind, std::string_view xmlPath) {
    for (const FileSpec& file : kFiles) {
      if (kind.size() == 1 && kind.front() == file.kind && xmlPath == file.xmlPath) return &file;
    }
    return nullptr;
  }

  static bool IsCellName(const FileSpec& file, std::string_view name) {
    if (name == kLike || name == kProbe || name == kRules) return true;
    if (name == kGuideline) return IsIndex(file);
    if (name.starts_with(kWith)) return IsIndex(file) && Companion(file, name.substr(kWith.size())) != nullptr;
    const FeatureSpec* spec = FindSpec(name);
    return spec != nullptr && InScope(*spec, file);
  }

  // The file an index file's with:<path> names: one of its kind whose editions follow it.
  static const FileSpec* Companion(const FileSpec& index, std::string_view xmlPath) {
    const FileSpec* file = Spec(std::string_view(&index.kind, 1), xmlPath);
    return file != nullptr && file->followsIndex ? file : nullptr;
  }

  const RawRow* FindRaw(const FileSpec* file, std::string_view edition) const {
    for (const RawRow& row : raw_) {
      if (row.file == file && row.edition == edition) return &row;
    }
    return nullptr;
  }

  // A cell of the row, or of the row it is like, and so on; null when none has it.
  const std::string* Inherited(const RawRow& row, std::string_view name) const {
    for (const RawRow* at = &row; at != nullptr;) {
      if (const auto found = at->cells.find(name); found != at->cells.end()) return &found->second;
      const auto like = at->cells.find(kLike);
      at = like == at->cells.end() ? nullptr : FindRaw(row.file, like->second);
    }
    return nullptr;
  }

  bool CheckLikes() {
    for (const RawRow& row : raw_) {
      std::set<const RawRow*> seen{&row};
      for (const RawRow* at = &row;;) {
        const auto like = at->cells.find(kLike);
        if (like == at->cells.end()) break;
        const RawRow* next = FindRaw(row.file, like->second);
        if (next == nullptr)
          return FailAt(featuresName_, at->line, "likeの版「" + like->second + "」は" + std::string(row.file->xmlPath) + "の行にありません。");
        if (!seen.insert(next).second) return FailAt(featuresName_, row.line, "likeがたどると元の行に戻ります。");
        at = next;
      }
    }
    return true;
  }

  bool CheckValue(const RawRow& row, const FeatureSpec& spec, const std::string& value) {
    const PluginFamily family = row.file->family;
    const auto bad = [&] { return FailAt(featuresName_, row.line, "機能「" + std::string(spec.name) + "」の値「" + value + "」が正しくありません。"); };
    const auto plugin = [&](std::string_view e) { return IsEditionCode(e) && !PluginFor(family, std::string(e)).empty(); };
    switch (spec.form) {
      case Form::PluginEdition: {
        // An edition that is only refined into another is checked by none.
        const auto rules = row.cells.find(kRules);
        const bool refinedOnly = rules != row.cells.end() && rules->second == kNoValue;
        return IsEditionCode(value) && (refinedOnly || plugin(value)) ? true : bad();
      }
      case Form::PluginEditionOrNone: return value == kNoValue || plugin(value) ? true : bad();
      case Form::PluginEditions:
        for (std::string_view e : ListItems(value)) {
          if (!plugin(e)) return bad();
        }
        return true;
      case Form::Editions:
        for (std::string_view e : ListItems(value)) {
          if (!IsEditionCode(e)) return bad();
        }
        return true;
      case Form::Flag: return value == "0" || value == "1" ? true : bad();
      case Form::Choice:
        return std::find(spec.choices.begin(), spec.choices.end(), value) != spec.choices.end() ? true : bad();
      case Form::Text: return true;
    }
    return bad();
  }

  const KanriRow* KanriOf(const RawRow& row) const {
    for (const KanriRow& k : kanri_) {
      if (k.kind.front() == row.file->kind && k.xmlPath == row.file->xmlPath && k.edition == row.edition) return &k;
    }
    return nullptr;
  }

  bool Resolve(EditionRegistry& registry) {
    if (!CheckLikes()) return false;
    // Every edition XMLKanriList.CSV names has its features.
    for (const KanriRow& k : kanri_) {
      const FileSpec* file = Spec(k.kind, k.xmlPath);
      if (FindRaw(file, k.edition) == nullptr)
        return FailAt(kanriName_, k.line, k.xmlPath + "の版" + k.edition + "の行が" + featuresName_ + "にありません。");
    }
    auto& files = EditionRegistryAccess::Files(registry);
    for (const FileSpec& spec : kFiles) {
      files.push_back({spec.kind, spec.xmlPath, spec.workFolder, spec.messageKey, spec.family, spec.followsIndex, {}});
    }
    for (const RawRow& raw : raw_) {
      EditionRow row;
      row.edition = raw.edition;
      row.line = raw.line;
      const KanriRow* kanri = KanriOf(raw);
      if (kanri != nullptr) {
        row.dtd = kanri->dtd;
        row.dtdVersion = kanri->dtdVersion;
      } else if (!IsIndex(*raw.file)) {
        // Only an index edition may be one that just a guideline names.
        return FailAt(featuresName_, raw.line, "版" + raw.edition + "は" + kanriName_ + "にありません。");
      }
      const auto own = [&](std::string_view name) {
        const auto found = raw.cells.find(name);
        return found == raw.cells.end() ? std::string() : found->second;
      };
      row.like = own(kLike);
      row.probe = own(kProbe);
      row.ruleTable = own(kRules) == kNoValue ? std::string() : own(kRules);
      row.guideline = own(kGuideline);
      if (kanri != nullptr && (row.probe.empty() || own(kRules).empty()))
        return FailAt(featuresName_, raw.line, "probeとrulesはこの版の行に書きます。");
      if (IsIndex(*raw.file) && row.guideline.empty())
        return FailAt(featuresName_, raw.line, "guidelineはこの版の行に書きます。");
      for (const FeatureSpec& spec : kFeatures) {
        if (!InScope(spec, *raw.file)) continue;
        const std::string* value = Inherited(raw, spec.name);
        if (value == nullptr) return MissingFeature(raw, spec.name);
        if (!CheckValue(raw, spec, *value)) return false;
        EditionRowAccess::Value(row, spec.feature) = *value == kNoValue ? std::string() : *value;
      }
      if (IsIndex(*raw.file) && !ResolveCompanions(raw, row)) return false;
      files[static_cast<std::size_t>(raw.file - kFiles)].editions.push_back(std::move(row));
    }
    for (ManagementFile& file : files) {
      std::stable_sort(file.editions.begin(), file.editions.end(), [](const EditionRow& a, const EditionRow& b) {
        return Edition::Parse(a.edition) < Edition::Parse(b.edition);
      });
    }
    return true;
  }

  bool MissingFeature(const RawRow& row, std::string_view name) {
    return FailAt(featuresName_, row.line,
                  std::string(row.file->xmlPath) + "の版" + row.edition + "に機能「" + std::string(name) + "」がありません。");
  }

  bool ResolveCompanions(const RawRow& raw, EditionRow& row) {
    for (const FileSpec& file : kFiles) {
      if (file.kind != raw.file->kind || !file.followsIndex) continue;
      const std::string name = std::string(kWith) + std::string(file.xmlPath);
      const std::string* value = Inherited(raw, name);
      if (value == nullptr) return MissingFeature(raw, name);
      std::vector<std::string> editions;
      for (std::string_view e : ListItems(*value)) {
        if (FindRaw(&file, e) == nullptr)
          return FailAt(featuresName_, raw.line, "機能「" + name + "」の版「" + std::string(e) + "」は" +
                                                     std::string(file.xmlPath) + "の行にありません。");
        editions.emplace_back(e);
      }
      EditionRowAccess::Companions(row).emplace(std::string(file.xmlPath), std::move(editions));
    }
    return true;
  }

  // An index edition's guideline that the guideline table knows names that edition there.
  bool CheckGuidelines(const EditionRegistry& registry) {
    for (const ManagementFile& file : registry.Files()) {
      for (const EditionRow& row : file.editions) {
        for (const GuidelineRow& g : registry.Guidelines()) {
          if (g.guideline == row.guideline && g.edition != row.edition)
            return FailAt(featuresName_, row.line, "適用要領基準「" + row.guideline + "」はCheckFile\\" +
                                                       std::string(kGuidelinesTable) + "で版" + g.edition + "です。");
        }
      }
    }
    return true;
  }

  std::filesystem::path checkFile_;
  std::string failure_;
  std::string kanriName_, featuresName_;
  std::vector<KanriRow> kanri_;
  std::vector<RawRow> raw_;
};

}  // namespace

std::string_view FeatureName(Feature feature) {
  for (const FeatureSpec& spec : kFeatures) {
    if (spec.feature == feature) return spec.name;
  }
  return {};
}

EditionRegistryRead ReadEditionRegistry(const std::filesystem::path& programFolder) {
  return Reader(programFolder).Read();
}

}  // namespace varnel::shared
