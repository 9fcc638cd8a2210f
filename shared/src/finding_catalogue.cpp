#include "shared/finding_catalogue.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "shared/element_finding_ids.h"

namespace varnel::shared {

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::optional<Severity> ParseSeverity(std::string_view text) {
  if (text == "error") return Severity::Error;
  if (text == "notice") return Severity::Notice;
  if (text == "none") return Severity::None;
  return std::nullopt;
}

std::string ShownTable() { return "CheckFile\\" + std::string(kFindingsTable); }

// "{1}" … "{9}" only, each closed.
bool PlaceholdersFit(std::string_view text) {
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    if (at + 2 >= text.size() || text[at + 1] < '1' || text[at + 1] > '9' || text[at + 2] != '}') return false;
  }
  return true;
}

// What a process read of the table, the whole catalogue or its severities.
template <class Read>
struct Loaded {
  std::mutex mutex;
  bool read = false;
  std::optional<Read> catalogue;
  std::optional<std::string> failure;
};

// Reads the table the first time a process asks; a failure is kept and told at every asking.
template <class Read, class ReadTable>
std::optional<std::string> LoadOnce(Loaded<Read>& loaded, ReadTable readTable) {
  const std::lock_guard<std::mutex> lock(loaded.mutex);
  if (!loaded.read) {
    std::string failure;
    loaded.catalogue = readTable(failure);
    if (!loaded.catalogue) loaded.failure = std::move(failure);
    loaded.read = true;
  }
  return loaded.failure;
}

// The table loaded, from the program's own folder when nobody loaded it yet; its failure thrown.
template <class Read>
const Read& LoadedOrThrow(const Loaded<Read>& loaded, std::optional<std::string> (*load)(const std::filesystem::path&)) {
  if (!loaded.catalogue) {
    if (const auto failure = load(platform::ProgramFolder())) throw std::runtime_error(*failure);
  }
  return *loaded.catalogue;
}

// Freed when its library is: this code is also linked into plug-ins, which a run unloads at
// its end, so a table kept past that would be lost with every run.
Loaded<FindingCatalogue>& ProcessCatalogue() {
  static Loaded<FindingCatalogue> loaded;
  return loaded;
}

// Ids and a value of each in one open-addressed array: the table's few hundred ids are
// entered by every program at its start, and a node apiece would cost more than the reading.
template <class Value>
class IdIndex {
 public:
  // Room for so many ids without growing.
  void Reserve(std::size_t ids) {
    if (ids * 2 > slots_.size()) Rehash(std::bit_ceil(std::max<std::size_t>(ids * 2, 64)));
  }
  // The id's value, the given one when the id is new; and whether it was.
  std::pair<Value*, bool> Add(std::string_view id, Value value) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 64 : slots_.size() * 2);
    Slot& slot = slots_[SlotAt(slots_, id)];
    if (slot.id.data() != nullptr) return {&slot.value, false};
    slot = {id, value};
    ++count_;
    return {&slot.value, true};
  }
  const Value* Find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotAt(slots_, id)];
    return slot.id.data() != nullptr ? &slot.value : nullptr;
  }
  bool Empty() const { return count_ == 0; }
  void Clear() {
    slots_.clear();
    count_ = 0;
  }

 private:
  struct Slot {
    std::string_view id;  // null where free
    Value value{};
  };
  // The slot of the id, or the free one where it would go.
  static std::size_t SlotAt(const std::vector<Slot>& slots, std::string_view id) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(id) & mask;; at = (at + 1) & mask) {
      if (slots[at].id.data() == nullptr || slots[at].id == id) return at;
    }
  }
  void Rehash(std::size_t size) {
    std::vector<Slot> grown(size);
    for (const Slot& slot : slots_) {
      if (slot.id.data() != nullptr) grown[SlotAt(grown, slot.id)] = slot;
    }
    slots_ = std::move(grown);
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace

struct FindingCatalogue::Table {
  std::string text;                // the table decoded, which the rows view
  std::deque<std::string> quoted;  // the fields of rows with quotes, split into copies
  std::vector<FindingRow> rows;
  IdIndex<std::size_t> first;      // id -> its first row
};

std::optional<EditionRange> EditionRange::Parse(std::string_view text) {
  EditionRange range;
  if (text == "*") {
    range.all_ = true;
    return range;
  }
  if (text.empty()) return std::nullopt;
  std::vector<Span> spans;
  spans.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')) + 1);
  const auto known = [](std::string_view code, int* ordinal) {
    const Edition edition = Edition::Parse(code);
    *ordinal = edition.Ordinal();
    return edition.IsKnown();
  };
  for (std::size_t start = 0;;) {
    const std::size_t slash = text.find('/', start);
    const std::string_view item = text.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                     : slash - start);
    Span span;
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      if (!known(item, &span.from)) return std::nullopt;
      span.to = span.from;
    } else {
      const std::string_view from = item.substr(0, dash), to = item.substr(dash + 1);
      if (from.empty() && to.empty()) return std::nullopt;
      if (!from.empty() && !known(from, &span.from)) return std::nullopt;
      if (!to.empty() && !known(to, &span.to)) return std::nullopt;
      if (!from.empty() && !to.empty() && span.to < span.from) return std::nullopt;
    }
    spans.push_back(span);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  range.spans_ = std::make_shared<const std::vector<Span>>(std::move(spans));
  return range;
}

bool EditionRange::Covers(const Edition& edition) const {
  if (all_) return true;
  if (!edition.IsKnown() || !spans_) return false;
  // Known editions order by their ordinals.
  const int at = edition.Ordinal();
  for (const Span& span : *spans_) {
    if ((span.from == 0 || at >= span.from) && (span.to == 0 || at <= span.to)) return true;
  }
  return false;
}

std::span<const FindingRow> FindingCatalogue::Rows() const {
  return table_ ? std::span<const FindingRow>(table_->rows) : std::span<const FindingRow>();
}

bool FindingCatalogue::Has(std::string_view id) const { return table_ && table_->first.Find(id) != nullptr; }

const FindingRow* FindingCatalogue::Find(std::string_view id, const Edition& edition) const {
  if (!table_) return nullptr;
  const std::size_t* first = table_->first.Find(id);
  if (first == nullptr) return nullptr;
  const std::vector<FindingRow>& rows = table_->rows;
  for (std::size_t i = *first; i < rows.size(); ++i) {
    if (rows[i].id == id && rows[i].editions.Covers(edition)) return &rows[i];
  }
  return nullptr;
}

Severity FindingCatalogue::SeverityOf(std::string_view id) const {
  if (id.empty()) return Severity::None;
  if (!table_) return Severity::Error;
  const std::size_t* first = table_->first.Find(id);
  return first == nullptr ? Severity::Error : table_->rows[*first].severity;
}

std::optional<FindingCatalogue> FindingCatalogue::Parse(std::string_view bytes, std::string* failure) {
  // Every program parses the table when it starts: the text is decoded once, and the rows
  // view their fields in it; only a row with quotes is split into copies, kept beside it.
  auto table = std::make_shared<Table>();
  table->text = platform::Cp932ToUtf8(bytes);
  const std::vector<std::string_view> lines = platform::SplitLineViews(table->text);
  std::vector<FindingRow>& rows = table->rows;
  rows.reserve(lines.size());
  table->first.Reserve(lines.size());
  // The rows share a few edition ranges: each text is parsed once.
  std::unordered_map<std::string_view, EditionRange> ranges;
  const auto fail = [&](int line, const std::string& why) {
    if (failure) *failure = ShownTable() + "の" + std::to_string(line) + "行目: " + why;
    return std::nullopt;
  };
  std::vector<std::string_view> f;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = lines[i];
    if (line == "[EOF]") break;
    if (line.empty()) continue;
    platform::SplitQuotedCsvViews(line, f, table->quoted);
    if (f.size() < 5) return fail(number, "項目が足りません。");
    FindingRow row;
    row.id = std::string(f[0]);
    row.line = number;
    if (row.id.empty()) return fail(number, "IDがありません。");
    const auto severity = ParseSeverity(f[1]);
    if (!severity) return fail(number, "区分「" + std::string(f[1]) + "」はerror、notice、noneのいずれでもありません。");
    row.severity = *severity;
    if (const auto known = ranges.find(f[2]); known != ranges.end()) {
      row.editions = known->second;
    } else {
      auto editions = EditionRange::Parse(f[2]);
      if (!editions) return fail(number, "要領バージョン「" + std::string(f[2]) + "」が正しくありません。");
      row.editions = *editions;
      ranges.emplace(f[2], std::move(*editions));
    }
    if (f[3] == kMessageTable || f[4] == kExplanationTable) {
      if (f[3] != kMessageTable || f[4] != kExplanationTable) {
        return fail(number, std::string("メッセージが") + std::string(kMessageTable) + "ならメッセージ説明は" +
                                std::string(kExplanationTable) + "です。");
      }
      row.fromMessageTables = true;
    } else {
      if (f[3].empty()) return fail(number, "メッセージがありません。");
      if (!PlaceholdersFit(f[3]) || !PlaceholdersFit(f[4])) return fail(number, "{1}から{9}のほかに{}があります。");
      row.message = f[3];
      row.explanation = f[4];
    }
    // One look-up per row: a new id is entered, a known one checked against its first row.
    if (const auto [first, added] = table->first.Add(f[0], rows.size()); !added && rows[*first].severity != row.severity) {
      return fail(number, row.id + "の区分が" + std::to_string(rows[*first].line) + "行目と違います。");
    }
    rows.push_back(std::move(row));
  }
  if (rows.empty()) {
    if (failure) *failure = platform::MissingDataFileText(std::filesystem::path("CheckFile") / std::string(kFindingsTable));
    return std::nullopt;
  }
  FindingCatalogue catalogue;
  catalogue.table_ = std::move(table);
  return catalogue;
}

namespace {

// The table's bytes from the program folder, or why there are none.
std::optional<std::string> ReadFindingsBytes(const std::filesystem::path& programFolder, std::string& failure) {
  const std::filesystem::path file = programFolder / "CheckFile" / std::string(kFindingsTable);
  auto bytes = platform::ReadFileBytes(platform::PathToUtf8(file));
  if (!bytes) failure = platform::MissingDataFileText(file);
  return bytes;
}

}  // namespace

FindingCatalogueRead ReadFindingCatalogue(const std::filesystem::path& programFolder) {
  FindingCatalogueRead read;
  const auto bytes = ReadFindingsBytes(programFolder, read.failure);
  if (bytes) read.catalogue = FindingCatalogue::Parse(*bytes, &read.failure);
  return read;
}

std::optional<std::string> LoadFindings(const std::filesystem::path& programFolder) {
  return LoadOnce(ProcessCatalogue(), [&](std::string& failure) {
    FindingCatalogueRead read = ReadFindingCatalogue(programFolder);
    failure = std::move(read.failure);
    return std::move(read.catalogue);
  });
}

const FindingCatalogue& Findings() { return LoadedOrThrow(ProcessCatalogue(), LoadFindings); }

struct FindingSeverities::Table {
  std::string bytes;               // the table as read (CP932), which the ids view
  std::deque<std::string> quoted;  // the fields of rows with quotes, split into copies
  std::optional<FindingCatalogue> whole;  // or the table read whole, whose rows they view
  IdIndex<Severity> of;
};

namespace {

// Whether a field of the table, decoded, has no braces but {1} … {9}. A '{' byte may be the
// second one of a character (ボ is 83 7B): where the bytes leave that doubt, the field is
// decoded as Parse decodes it, which is in its line; a quote taken out of the field may have
// stood between the two bytes, so a quoted line is left to Parse (nullopt).
std::optional<bool> Cp932PlaceholdersFit(std::string_view field, bool quotedLine) {
  if (field.find('{') == std::string_view::npos || PlaceholdersFit(field)) return true;
  if (quotedLine) return std::nullopt;
  return PlaceholdersFit(platform::Cp932ToUtf8(field));
}

// The severities of a table read from its bytes, undecoded. No byte of a line end, comma or
// quote is part of a CP932 character, so the lines and fields are those Parse finds; a field
// of other than ASCII never decodes to ASCII, so it matches no word Parse compares it with.
// False where a row does not fit, so that Parse tells why, or where the bytes alone cannot
// tell (an id or edition range of other than ASCII).
bool SeveritiesOfBytes(std::string_view bytes, IdIndex<Severity>& of, std::deque<std::string>& quoted) {
  std::vector<std::string_view> f;
  std::vector<std::string_view> ranges;  // the few range texts that parsed
  std::string_view lastRange;            // most rows have the row before's
  int number = 0;
  for (const std::string_view line : platform::SplitLineViews(bytes)) {
    if (++number == 1) continue;
    if (line == "[EOF]") break;
    if (line.empty()) continue;
    platform::SplitQuotedCsvViews(line, f, quoted);
    if (f.size() < 5 || f[0].empty() || !platform::IsAsciiText(f[0])) return false;
    const auto severity = ParseSeverity(f[1]);
    if (!severity) return false;
    if (f[2] != lastRange && std::find(ranges.begin(), ranges.end(), f[2]) == ranges.end()) {
      if (!platform::IsAsciiText(f[2]) || !EditionRange::Parse(f[2])) return false;
      ranges.push_back(f[2]);
    }
    lastRange = f[2];
    if (f[3] == kMessageTable || f[4] == kExplanationTable) {
      if (f[3] != kMessageTable || f[4] != kExplanationTable) return false;
    } else {
      const bool quotedLine = line.find('"') != std::string_view::npos;
      if (f[3].empty() || Cp932PlaceholdersFit(f[3], quotedLine) != true || Cp932PlaceholdersFit(f[4], quotedLine) != true) {
        return false;
      }
    }
    if (const auto [known, added] = of.Add(f[0], *severity); !added && *known != *severity) return false;
  }
  return !of.Empty();
}

Loaded<FindingSeverities>& ProcessSeverities() {
  static Loaded<FindingSeverities> loaded;
  return loaded;
}

}  // namespace

Severity FindingSeverities::Of(std::string_view id) const {
  if (id.empty()) return Severity::None;
  if (!table_) return Severity::Error;
  const Severity* severity = table_->of.Find(id);
  return severity != nullptr ? *severity : Severity::Error;
}

std::optional<FindingSeverities> FindingSeverities::Parse(std::string bytes, std::string* failure) {
  auto table = std::make_shared<Table>();
  table->bytes = std::move(bytes);
  table->of.Reserve(table->bytes.size() / 64);  // a row takes some 80 bytes
  if (!SeveritiesOfBytes(table->bytes, table->of, table->quoted)) {
    // Read whole, for the reason of a row that does not fit, or for the ids the bytes hide.
    table->of.Clear();
    table->quoted.clear();
    table->whole = FindingCatalogue::Parse(table->bytes, failure);
    if (!table->whole) return std::nullopt;
    for (const FindingRow& row : table->whole->Rows()) table->of.Add(row.id, row.severity);
  }
  FindingSeverities severities;
  severities.table_ = std::move(table);
  return severities;
}

std::optional<std::string> LoadFindingSeverities(const std::filesystem::path& programFolder) {
  return LoadOnce(ProcessSeverities(), [&](std::string& failure) {
    auto bytes = ReadFindingsBytes(programFolder, failure);
    return bytes ? FindingSeverities::Parse(std::move(*bytes), &failure) : std::nullopt;
  });
}

const FindingSeverities& Severities() { return LoadedOrThrow(ProcessSeverities(), LoadFindingSeverities); }

std::string FillFindingText(std::string_view text, std::span<const std::string> values) {
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < values.size()) out += values[n];
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string FindingFileKey(std::string_view f, bool soilSeriesKey) {
  if (Contains(f, "DRAWING")) return "DRAWING\\DRAWING.XML";
  if (Contains(f, "BORING\\DATA\\BED")) return "BORING\\DATA\\BED.XML";
  if (Contains(f, "BORING\\TEST\\")) {
    if (platform::Utf16Length(f) > 23) return "TSnnnmmm.XML";
    if (soilSeriesKey && (Contains(f, "BORING\\TEST\\STB") || Contains(f, "BORING\\TEST\\STA") ||
                          Contains(f, "BORING\\TEST\\STS"))) {
      return "BORING\\TEST\\STBnnnn.XML";
    }
  }
  return std::string(f);
}

std::string ElementFindingId(std::string_view fileKey, int code, int kind) {
  namespace ids = element_ids;
  switch (code) {
    case 1:
    case 5:
    case 6:
      return std::string(ids::kRequired);
    case 2:
      // A kind the catalogue has no row for keeps its own id, so that its missing text is told.
      if (kind >= 1 && kind <= static_cast<int>(std::size(ids::kKinds))) return std::string(ids::kKinds[kind - 1]);
      return "ELEMENT/KIND_" + std::to_string(kind);
    case 3:
      return std::string(ids::kTooLong);
    case 4:
      return std::string(ids::kFixedLength);
    default:
      return std::string(fileKey) + "/" + std::to_string(code);
  }
}

}  // namespace varnel::shared
