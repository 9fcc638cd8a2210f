// Reading the edition tables of a program folder: XMLKanriList.CSV, EditionFeatures.CSV and
// EditionGuidelines.CSV become one registry, or one reason why they cannot.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "edition_tables.h"
#include "platform/cp932.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel::shared {

struct EditionRowAccess {
  static std::string_view& Value(EditionRow& row, Feature feature) {
    return row.values_[static_cast<std::size_t>(feature)];
  }
  static auto& Companions(EditionRow& row) { return row.companions_; }
};
struct EditionRegistryAccess {
  static std::vector<ManagementFile>& Files(EditionRegistry& r) { return r.files_; }
  static std::vector<GuidelineRow>& Guidelines(EditionRegistry& r) { return r.guidelines_; }
  static std::shared_ptr<const void>& Tables(EditionRegistry& r) { return r.tables_; }
};

namespace {

// The management files the checks know, in the order of XMLKanriList.CSV; their editions
// come from the tables.
struct FileDef {
  char kind;
  std::string_view xmlPath;
  std::string_view workFolder;
  std::string_view messageKey;
  PluginFamily family;
  bool followsIndex;
};
using F = PluginFamily;
constexpr FileDef kFiles[] = {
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
struct FeatureDef {
  Feature feature;
  std::string_view name;
  Scope scope;
  Form form;
  std::initializer_list<std::string_view> choices = {};
};
const FeatureDef kFeatures[] = {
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

bool IsIndex(const FileDef& file) { return file.xmlPath.starts_with("INDEX_"); }

bool InScope(const FeatureDef& def, const FileDef& file) {
  switch (def.scope) {
    case Scope::AnyFile: return true;
    case Scope::Index: return IsIndex(file);
    case Scope::ConstructionIndex: return IsIndex(file) && file.kind == 'C';
    case Scope::DesignIndex: return IsIndex(file) && file.kind == 'D';
    case Scope::Report: return file.xmlPath == "REPORT\\REPORT.XML";
  }
  return false;
}

const FeatureDef* FindFeatureDef(std::string_view name) {
  for (const FeatureDef& def : kFeatures) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

bool IsEditionCode(std::string_view code) { return Edition::OrdinalOf(code) != 0; }

// A table line: its number (1 the header) and its fields, viewing the table's text.
struct Line {
  int number = 0;
  std::span<const std::string_view> fields;
};

struct Table {
  std::string name;  // "CheckFile\EditionFeatures.CSV"
  std::string text;  // as read (CP932)
  std::deque<std::string> decoded;  // the fields with other than ASCII, in UTF-8
  std::vector<std::vector<std::string>> unquoted;  // the fields of lines with quotes (or blanks)
  std::vector<std::string_view> fields;            // of every line, one after the other
  std::vector<Line> lines;
};

// How a table's fields are separated: by commas alone, or by commas and blanks
// (XMLKanriList.CSV, read as the engine reads it); a double quote may hold either.
enum class Split { Csv, CommaText };

bool HasHighByte(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080ULL) return true;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) & 0x80) return true;
  }
  return false;
}

// The data lines of a CheckFile table (CP932, a header line, up to "[EOF]"), split in place.
// A line is split as read, since no byte of a line end, blank, comma or quote is the second
// byte of a CP932 character; only a field with other than ASCII is decoded, and only a line
// with quotes (or, by the comma-text rule, blanks) is split into strings of its own. The
// table is filled where it stays, as its lines view its text; false when the table is
// missing or holds no row.
bool ReadLines(const std::filesystem::path& checkFile, std::string_view file, Split split, Table& table) {
  // A table without its header, an emptied one, is as missing as one taken away.
  auto bytes = platform::ReadFileBytes((checkFile / std::string(file)).string());
  if (!bytes || bytes->empty()) return false;
  table.name = "CheckFile\\" + std::string(file);
  table.text = std::move(*bytes);
  std::string_view rest = table.text;
  std::vector<std::size_t> starts;  // where each line's fields begin
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1 || platform::Trim(line).empty()) continue;
    if (line == "[EOF]") break;
    const bool high = HasHighByte(line);
    const bool plain = line.find('"') == std::string_view::npos &&
                       (split == Split::Csv || std::none_of(line.begin(), line.end(), [](char c) {
                          return static_cast<unsigned char>(c) <= ' ';
                        }));
    const std::size_t first = table.fields.size();
    starts.push_back(first);
    if (plain) {
      for (std::size_t start = 0;;) {
        const auto comma = line.find(',', start);
        table.fields.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
      for (std::size_t i = first; high && i < table.fields.size(); ++i) {
        if (!HasHighByte(table.fields[i])) continue;
        table.decoded.push_back(platform::Cp932ToUtf8(table.fields[i]));
        table.fields[i] = table.decoded.back();
      }
    } else {
      table.unquoted.push_back(split == Split::Csv ? platform::SplitQuotedCsv(line) : platform::SplitCommaText(line));
      for (std::string& field : table.unquoted.back()) {
        if (high && HasHighByte(field)) field = platform::Cp932ToUtf8(field);
        table.fields.emplace_back(field);
      }
    }
    table.lines.push_back({number, {}});
  }
  starts.push_back(table.fields.size());
  const std::span<const std::string_view> fields(table.fields);
  for (std::size_t i = 0; i < table.lines.size(); ++i)
    table.lines[i].fields = fields.subspan(starts[i], starts[i + 1] - starts[i]);
  // A header without rows gives no edition, DTD or guideline: as missing as no table.
  return !table.lines.empty();
}

// Calls f on each edition of a cell's "/" list; false as soon as f does. "-" is none.
template <class F>
bool EachItem(std::string_view value, F f) {
  return value == kNoValue || EachListedEdition(value, f);
}

// A cell's value, viewing the table's text, or none: a cell that is there views the text, so
// its data is never null. As small as a view, since every row holds one of each feature.
class Cell {
 public:
  Cell() = default;
  Cell(std::string_view value) : value_(value.data() != nullptr ? value : std::string_view("", 0)) {}
  explicit operator bool() const { return value_.data() != nullptr; }
  std::string_view operator*() const { return value_; }
  std::string_view value_or(std::string_view none) const { return *this ? value_ : none; }

 private:
  std::string_view value_;
};
constexpr std::size_t kFileCount = std::size(kFiles);

// What a row of EditionFeatures.CSV names, and what it takes from the row it is like: its
// features, and the editions of each file (by its place in kFiles) that belong beside it,
// which only a row of an index file has (empty for the others, as are the rows they are
// like).
struct Named {
  std::array<Cell, kFeatureCount> features;
  std::vector<Cell> companions;
};

// One row of EditionFeatures.CSV as written.
struct RawRow {
  const FileDef* file = nullptr;
  int line = 0;
  std::string_view edition;
  Cell like, probe, rules, guideline;  // of the row itself
  Named named;
  int likeRow = -1;  // the row it is like, by its place among the rows
};

class Reader {
 public:
  explicit Reader(std::filesystem::path programFolder) : checkFile_(std::move(programFolder) / "CheckFile") {}

  EditionRegistryRead Read() {
    EditionRegistryRead out;
    EditionRegistry registry;
    if (!ReadGuidelines(registry) || !ReadKanriRows() || !ReadFeatureRows() || !CheckLikes() || !Resolve(registry) ||
        !CheckGuidelines(registry)) {
      out.failure = failure_;
      return out;
    }
    EditionRegistryAccess::Tables(registry) = tables_;
    out.registry = std::move(registry);
    return out;
  }

 private:
  // A row of XMLKanriList.CSV, viewing the table's text.
  struct KanriRow {
    int line;
    const FileDef* file;
    std::string_view dtd, dtdVersion, edition;
  };

  bool Fail(std::string text) {
    failure_ = std::move(text);
    return false;
  }
  bool FailAt(const std::string& table, int line, const std::string& text) {
    return Fail(table + "の" + std::to_string(line) + "行目: " + text);
  }
  bool Missing(std::string_view file) { return Fail(platform::MissingDataFileText(checkFile_ / std::string(file))); }

  bool ReadGuidelines(EditionRegistry& registry) {
    Table table;
    if (!ReadLines(checkFile_, kGuidelinesTable, Split::Csv, table)) return Missing(kGuidelinesTable);
    std::set<std::string> seen;
    for (const Line& line : table.lines) {
      const auto& f = line.fields;
      if (f.size() < 4) return FailAt(table.name, line.number, "項目が足りません。");
      const std::string guideline(f[0]), edition(f[1]), survey(f[2]);
      if (!IsEditionCode(edition) || !IsEditionCode(survey))
        return FailAt(table.name, line.number, "版「" + edition + "」「" + survey + "」が正しくありません。");
      if (f[3] != "0" && f[3] != "1")
        return FailAt(table.name, line.number, "報告書の値「" + std::string(f[3]) + "」が正しくありません。");
      if (!seen.insert(guideline).second) return FailAt(table.name, line.number, "適用要領基準「" + guideline + "」は2度目です。");
      EditionRegistryAccess::Guidelines(registry).push_back({guideline, edition, survey, f[3] == "1"});
    }
    return true;
  }

  bool ReadKanriRows() {
    if (!ReadLines(checkFile_, kKanriTable, Split::CommaText, kanriTable_)) return Missing(kKanriTable);
    kanriName_ = kanriTable_.name;
    kanri_.reserve(kanriTable_.lines.size());
    for (const Line& line : kanriTable_.lines) {
      const auto& f = line.fields;
      if (f.size() < 6) return FailAt(kanriName_, line.number, "項目が足りません。");
      const FileDef* file = File(f[0], f[1]);
      if (file == nullptr)
        return FailAt(kanriName_, line.number, "管理ファイル「" + std::string(f[0]) + "," + std::string(f[1]) + "」はありません。");
      if (!IsEditionCode(f[5])) return FailAt(kanriName_, line.number, "版「" + std::string(f[5]) + "」が正しくありません。");
      kanriOf_[FileIndex(file)].push_back(kanri_.size());
      kanri_.push_back({line.number, file, f[3], f[4], f[5]});
    }
    return true;
  }

  bool ReadFeatureRows() {
    if (!ReadLines(checkFile_, kFeaturesTable, Split::Csv, featuresTable_)) return Missing(kFeaturesTable);
    featuresName_ = featuresTable_.name;
    raw_.reserve(featuresTable_.lines.size());
    for (const Line& line : featuresTable_.lines) {
      const auto& f = line.fields;
      if (f.size() < 3) return FailAt(featuresName_, line.number, "項目が足りません。");
      RawRow& row = raw_.emplace_back();
      row.line = line.number;
      row.file = File(f[0], f[1]);
      row.edition = f[2];
      if (row.file == nullptr)
        return FailAt(featuresName_, line.number,
                      "管理ファイル「" + std::string(f[0]) + "," + std::string(f[1]) + "」はありません。");
      if (IsIndex(*row.file)) row.named.companions.resize(kFileCount);
      if (!IsEditionCode(row.edition))
        return FailAt(featuresName_, line.number, "版「" + std::string(f[2]) + "」が正しくありません。");
      for (std::size_t i = 3; i < f.size(); ++i) {
        const std::string_view cell = platform::Trim(f[i]);
        if (cell.empty()) continue;
        const auto equals = cell.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == cell.size())
          return FailAt(featuresName_, line.number, "「" + std::string(cell) + "」は「名前=値」ではありません。");
        const std::string_view name = cell.substr(0, equals);
        Cell* slot = SlotOf(row, name);
        if (slot == nullptr) return FailAt(featuresName_, line.number, "機能「" + std::string(name) + "」はありません。");
        if (*slot) return FailAt(featuresName_, line.number, "機能「" + std::string(name) + "」は2度目です。");
        *slot = cell.substr(equals + 1);
      }
      if (const RawRow* other = FindRaw(row.file, row.edition))
        return FailAt(featuresName_, line.number,
                      "版" + std::string(f[2]) + "の行は" + std::to_string(other->line) + "行目にもあります。");
      rowsOf_[FileIndex(row.file)].push_back(raw_.size() - 1);
    }
    return true;
  }

  // The tables write a file's rows together: the file of the row before is tried first.
  const FileDef* File(std::string_view kind, std::string_view xmlPath) {
    if (lastFile_ != nullptr && kind.size() == 1 && kind.front() == lastFile_->kind && xmlPath == lastFile_->xmlPath)
      return lastFile_;
    lastFile_ = FindFileDef(kind, xmlPath);
    return lastFile_;
  }

  static const FileDef* FindFileDef(std::string_view kind, std::string_view xmlPath) {
    for (const FileDef& file : kFiles) {
      if (kind.size() == 1 && kind.front() == file.kind && xmlPath == file.xmlPath) return &file;
    }
    return nullptr;
  }

  static std::size_t FileIndex(const FileDef* file) { return static_cast<std::size_t>(file - kFiles); }

  // Where a row keeps the cell of a name; null for a name no row of its file may write.
  static Cell* SlotOf(RawRow& row, std::string_view name) {
    const FileDef& file = *row.file;
    if (name == kLike) return &row.like;
    if (name == kProbe) return &row.probe;
    if (name == kRules) return &row.rules;
    if (name == kGuideline) return IsIndex(file) ? &row.guideline : nullptr;
    if (name.starts_with(kWith)) {
      const FileDef* companion = IsIndex(file) ? Companion(file, name.substr(kWith.size())) : nullptr;
      return companion != nullptr ? &row.named.companions[FileIndex(companion)] : nullptr;
    }
    const FeatureDef* def = FindFeatureDef(name);
    return def != nullptr && InScope(*def, file) ? &row.named.features[static_cast<std::size_t>(def->feature)]
                                                   : nullptr;
  }

  // The file an index file's with:<path> names: one of its kind whose editions follow it.
  static const FileDef* Companion(const FileDef& index, std::string_view xmlPath) {
    const FileDef* file = FindFileDef(std::string_view(&index.kind, 1), xmlPath);
    return file != nullptr && file->followsIndex ? file : nullptr;
  }

  const RawRow* FindRaw(const FileDef* file, std::string_view edition) const {
    for (const std::size_t i : rowsOf_[FileIndex(file)]) {
      if (raw_[i].edition == edition) return &raw_[i];
    }
    return nullptr;
  }

  bool CheckLikes() {
    for (RawRow& row : raw_) {
      if (!row.like) continue;
      const RawRow* next = FindRaw(row.file, *row.like);
      if (next == nullptr)
        return FailAt(featuresName_, row.line,
                      "likeの版「" + std::string(*row.like) + "」は" + std::string(row.file->xmlPath) + "の行にありません。");
      row.likeRow = static_cast<int>(next - raw_.data());
    }
    for (const RawRow& row : raw_) {
      std::size_t steps = 0;
      for (const RawRow* at = &row; at->likeRow >= 0; at = &raw_[static_cast<std::size_t>(at->likeRow)]) {
        if (++steps > raw_.size()) return FailAt(featuresName_, row.line, "likeがたどると元の行に戻ります。");
      }
    }
    return true;
  }

  // What a row names with what the rows it is like name: the row's own cells are filled in
  // from the rows it is like, each row once.
  const Named& Resolved(std::size_t at) {
    if (!resolved_[at]) {
      resolved_[at] = true;
      RawRow& row = raw_[at];
      if (row.likeRow >= 0) {
        const Named& like = Resolved(static_cast<std::size_t>(row.likeRow));
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
          if (!row.named.features[i]) row.named.features[i] = like.features[i];
        }
        for (std::size_t i = 0; i < row.named.companions.size(); ++i) {
          if (!row.named.companions[i]) row.named.companions[i] = like.companions[i];
        }
      }
    }
    return raw_[at].named;
  }

  bool CheckValue(const RawRow& row, const FeatureDef& def, std::string_view value) {
    const PluginFamily family = row.file->family;
    const auto bad = [&] {
      return FailAt(featuresName_, row.line,
                    "機能「" + std::string(def.name) + "」の値「" + std::string(value) + "」が正しくありません。");
    };
    const auto plugin = [&](std::string_view e) { return IsEditionCode(e) && !PluginFor(family, e).empty(); };
    switch (def.form) {
      case Form::PluginEdition: {
        // An edition that is only refined into another is checked by none.
        const bool refinedOnly = row.rules && *row.rules == kNoValue;
        return IsEditionCode(value) && (refinedOnly || plugin(value)) ? true : bad();
      }
      case Form::PluginEditionOrNone: return value == kNoValue || plugin(value) ? true : bad();
      case Form::PluginEditions: return EachItem(value, plugin) ? true : bad();
      case Form::Editions: return EachItem(value, IsEditionCode) ? true : bad();
      case Form::Flag: return value == "0" || value == "1" ? true : bad();
      case Form::Choice:
        return std::find(def.choices.begin(), def.choices.end(), value) != def.choices.end() ? true : bad();
      case Form::Text: return true;
    }
    return bad();
  }

  const KanriRow* KanriOf(const RawRow& row) const {
    for (const std::size_t i : kanriOf_[FileIndex(row.file)]) {
      if (kanri_[i].edition == row.edition) return &kanri_[i];
    }
    return nullptr;
  }

  bool Resolve(EditionRegistry& registry) {
    // Every edition XMLKanriList.CSV names has its features.
    for (const KanriRow& k : kanri_) {
      if (FindRaw(k.file, k.edition) == nullptr)
        return FailAt(kanriName_, k.line, std::string(k.file->xmlPath) + "の版" + std::string(k.edition) + "の行が" +
                                              featuresName_ + "にありません。");
    }
    auto& files = EditionRegistryAccess::Files(registry);
    files.reserve(kFileCount);
    for (const FileDef& def : kFiles) {
      files.push_back({def.kind, def.xmlPath, def.workFolder, def.messageKey, def.family, def.followsIndex, {}});
      files.back().editions.reserve(rowsOf_[FileIndex(&def)].size());
    }
    resolved_.assign(raw_.size(), false);
    for (std::size_t at = 0; at < raw_.size(); ++at) {
      const RawRow& raw = raw_[at];
      EditionRow& row = files[FileIndex(raw.file)].editions.emplace_back();
      row.edition = raw.edition;
      row.line = raw.line;
      const KanriRow* kanri = KanriOf(raw);
      if (kanri != nullptr) {
        row.dtd = kanri->dtd;
        row.dtdVersion = kanri->dtdVersion;
      } else if (!IsIndex(*raw.file)) {
        // Only an index edition may be one that just a guideline names.
        return FailAt(featuresName_, raw.line, "版" + std::string(row.edition) + "は" + kanriName_ + "にありません。");
      }
      row.like = raw.like.value_or("");
      row.probe = raw.probe.value_or("");
      row.ruleTable = raw.rules.value_or("") == kNoValue ? "" : raw.rules.value_or("");
      row.guideline = raw.guideline.value_or("");
      if (kanri != nullptr && (row.probe.empty() || !raw.rules))
        return FailAt(featuresName_, raw.line, "probeとrulesはこの版の行に書きます。");
      if (IsIndex(*raw.file) && row.guideline.empty())
        return FailAt(featuresName_, raw.line, "guidelineはこの版の行に書きます。");
      const Named& named = Resolved(at);
      for (const FeatureDef& def : kFeatures) {
        if (!InScope(def, *raw.file)) continue;
        const Cell& value = named.features[static_cast<std::size_t>(def.feature)];
        if (!value) return MissingFeature(raw, def.name);
        if (!CheckValue(raw, def, *value)) return false;
        EditionRowAccess::Value(row, def.feature) = *value == kNoValue ? std::string_view() : *value;
      }
      if (IsIndex(*raw.file) && !ResolveCompanions(raw, named, row)) return false;
    }
    // Every row's edition is known (ReadFeatureRows), so they order by their ordinals.
    const auto earlier = [](const EditionRow& a, const EditionRow& b) {
      return Edition::OrdinalOf(a.edition) < Edition::OrdinalOf(b.edition);
    };
    for (ManagementFile& file : files) {
      if (!std::is_sorted(file.editions.begin(), file.editions.end(), earlier))
        std::stable_sort(file.editions.begin(), file.editions.end(), earlier);
    }
    return true;
  }

  bool MissingFeature(const RawRow& row, std::string_view name) {
    return FailAt(featuresName_, row.line, std::string(row.file->xmlPath) + "の版" + std::string(row.edition) +
                                               "に機能「" + std::string(name) + "」がありません。");
  }

  bool ResolveCompanions(const RawRow& raw, const Named& named, EditionRow& row) {
    for (const FileDef& file : kFiles) {
      if (file.kind != raw.file->kind || !file.followsIndex) continue;
      const Cell& value = named.companions[FileIndex(&file)];
      const auto name = [&] { return std::string(kWith) + std::string(file.xmlPath); };
      if (!value) return MissingFeature(raw, name());
      std::string unknown;
      EachItem(*value, [&](std::string_view e) {
        if (FindRaw(&file, e) == nullptr) unknown = e;
        return unknown.empty();
      });
      if (!unknown.empty())
        return FailAt(featuresName_, raw.line, "機能「" + name() + "」の版「" + unknown + "」は" +
                                                   std::string(file.xmlPath) + "の行にありません。");
      EditionRowAccess::Companions(row).emplace_back(file.xmlPath, *value == kNoValue ? std::string_view() : *value);
    }
    return true;
  }

  // An index edition's guideline that the guideline table knows names that edition there.
  bool CheckGuidelines(const EditionRegistry& registry) {
    for (const ManagementFile& file : registry.Files()) {
      for (const EditionRow& row : file.editions) {
        if (row.guideline.empty()) continue;
        for (const GuidelineRow& g : registry.Guidelines()) {
          if (g.guideline == row.guideline && g.edition != row.edition)
            return FailAt(featuresName_, row.line, "適用要領基準「" + std::string(row.guideline) + "」はCheckFile\\" +
                                                       std::string(kGuidelinesTable) + "で版" + g.edition + "です。");
        }
      }
    }
    return true;
  }

  std::filesystem::path checkFile_;
  std::string failure_;
  const FileDef* lastFile_ = nullptr;
  std::string kanriName_, featuresName_;
  // The tables the rows view, kept by the registry they become.
  struct Tables {
    Table kanri, features;
  };
  std::shared_ptr<Tables> tables_ = std::make_shared<Tables>();
  Table& kanriTable_ = tables_->kanri;
  Table& featuresTable_ = tables_->features;
  std::vector<KanriRow> kanri_;
  std::vector<RawRow> raw_;
  // The rows of each file, by their place among all rows.
  std::array<std::vector<std::size_t>, kFileCount> rowsOf_, kanriOf_;
  std::vector<bool> resolved_;
};

}  // namespace

std::string_view FeatureName(Feature feature) {
  for (const FeatureDef& def : kFeatures) {
    if (def.feature == feature) return def.name;
  }
  return {};
}

EditionRegistryRead ReadEditionRegistry(const std::filesystem::path& programFolder) {
  return Reader(programFolder).Read();
}

}  // namespace varnel::shared
