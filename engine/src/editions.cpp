/*
 * Works out which edition an XML follows and keeps the answer as records in the VersionKanri.BIN
 * file of the work folder. Registration takes the DTD version from the XML's work copy, matches it
 * and the path against XMLKanriList.CSV, may refine the match by the file's guideline text, and
 * appends a record. Later edition lookups read those records only. The table and the records stay
 * in the run memo while it is active, so a write to the record file has to go with a call that
 * drops the remembered records.
 */
#include "engine/editions.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/declared_elements.h"
#include "engine/engine.h"
#include "engine/run_memo.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "shared/edition.h"
#include "shared/edition_guidelines.h"
#include "shared/layer_editions.h"
#include "shared/folder_layout.h"
#include "shared/raw_scan.h"
#include "shared/record_layouts.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

constexpr const char* kStandardTag = "適用要領基準";

std::filesystem::path VersionKanriFile(const Engine& engine) { return engine.WorkPath(shared::work::kVersionKanri); }

// The work copy of an XML: the work folder root for the management files, CD\ otherwise.
std::filesystem::path WorkCopy(const Engine& engine, const std::string& xmlPath) {
  // The test is case-sensitive and looks at the start of the whole relative path, not at the file
  // name after a folder.
  return xmlPath.starts_with("INDEX") ? engine.WorkPath(xmlPath) : engine.WorkCdPath(xmlPath);
}

// 適用要領基準 from the work folder root, else from the staging copy; none from a file whose
// kind does not hold it.
std::string StandardOf(const Engine& engine, const std::string& xmlPath) {
  // GetXmlTagValue leaves value alone when a file is absent, so an empty value after the first
  // read stands for a missing root file as well as an empty element; both go on to the staging
  // copy.
  std::string value;
  if (!MayHoldElement(engine, xmlPath, kStandardTag)) return value;
  GetXmlTagValue(kStandardTag, engine.WorkPath(xmlPath), value);
  if (value.empty()) GetXmlTagValue(kStandardTag, engine.WorkCdPath(xmlPath), value);
  return value;
}

std::string StagedStandardOf(const Engine& engine, const std::string& xmlPath) {
  std::string value;
  if (!MayHoldElement(engine, xmlPath, kStandardTag)) return value;
  GetXmlTagValue(kStandardTag, engine.WorkCdPath(xmlPath), value);
  return value;
}

// Records of VersionKanri.BIN; none when the file is absent. A run reads the file once
// until it writes it again.
const std::vector<shared::VersionKanriRecord>& ReadVersionRecords(const Engine& engine) {
  // The returned reference points into the memo. ForgetVersionRecords, or another call outside an
  // active run, ends or replaces that vector, so callers must be done with it by then.
  RunMemo& memo = engine.memo;
  const std::filesystem::path file = VersionKanriFile(engine);
  if (!memo.active || !memo.versionRecords || memo.versionFile != file) {
    auto records = shared::ReadRecordFile<shared::VersionKanriRecord>(file);
    memo.versionFile = file;
    memo.versionRecords = records ? std::move(*records) : std::vector<shared::VersionKanriRecord>();
  }
  return *memo.versionRecords;
}

// The table's row of the run's kind for an XML and edition.
std::optional<KanriListRow> FindKanriListRow(const Engine& engine, const std::string& xmlPath,
                                             const shared::Edition& edition) {
  const auto rows = KanriList(engine);
  if (!rows) return std::nullopt;
  const std::string normalised = NormaliseKanriPath(xmlPath);
  for (const auto& row : *rows) {
    if (row.kind == engine.state.CheckKind && row.xmlPath == normalised && row.edition == edition.Code()) return row;
  }
  return std::nullopt;
}

}  // namespace

// Asks the run memo first, then a cache shared by the whole process, then the disk. The cache
// reads a file again when its write time or size has changed. Null means the table could not be
// read. The shared pointer keeps a caller's rows alive when another call replaces the cache entry.
std::shared_ptr<const std::vector<KanriListRow>> KanriList(const Engine& engine) {
  struct Cached {
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
    std::shared_ptr<const std::vector<KanriListRow>> rows;
  };
  // Nothing of a run writes the program folder: the run asks the file once.
  if (engine.memo.active && engine.memo.kanriList) return *engine.memo.kanriList;
  static std::mutex mutex;
  static std::map<std::filesystem::path, Cached> cache;
  const std::filesystem::path file = engine.CheckFilePath("XMLKanriList.CSV");
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(file, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  std::shared_ptr<const std::vector<KanriListRow>> rows;
  if (!ec) {
    const std::lock_guard<std::mutex> lock(mutex);
    Cached& entry = cache[file];
    // A failed read leaves rows null, so the entry counts as stale and the next call that gets
    // this far tries the file again.
    if (entry.rows == nullptr || entry.changed != changed || entry.size != size) {
      auto read = ReadKanriList(file);
      entry = {changed, size, read ? std::make_shared<const std::vector<KanriListRow>>(std::move(*read)) : nullptr};
    }
    rows = entry.rows;
  }
  // A null result is remembered too: once a run has failed to read the table, it goes on without
  // it for as long as the memo holds.
  if (engine.memo.active) engine.memo.kanriList = rows;
  return rows;
}

// The first registration of a path wins; a second call for it, even from a later medium, writes
// nothing. Paths are compared exactly, letter case included.
void RegisterXmlEdition(Engine& engine, const std::string& mediaNoText, const std::string& xmlPath) {
  for (const auto& r : ReadVersionRecords(engine)) {
    if (r.xmlPath == xmlPath) return;
  }
  shared::VersionKanriRecord entry;
  entry.mediaNo = platform::ParseInt(mediaNoText).value_or(0);
  entry.xmlPath = xmlPath;
  entry.edition = RefineEdition(engine, xmlPath, GetEditionByDtdVersion(engine, xmlPath));
  const auto record = shared::Encode(entry);
  // The loop above is done with the records by now, so they can be dropped. If they stayed in the
  // memo, GetXmlEdition would go on answering Unknown for this path during an active run, although
  // its record is in the file.
  ForgetVersionRecords(engine);
  std::ofstream out(VersionKanriFile(engine), std::ios::binary | std::ios::app);
  out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

void ForgetVersionRecords(const Engine& engine) { engine.memo.versionRecords.reset(); }

// Answers from the records alone and does not open the XML, so RegisterXmlEdition has to come
// first; until then the answer is Unknown.
shared::Edition GetXmlEdition(const Engine& engine, const std::string& xmlPath) {
  for (const auto& r : ReadVersionRecords(engine)) {
    if (r.xmlPath == xmlPath) return r.edition;
  }
  return shared::Edition::Unknown();
}

shared::Edition GetEditionByDtdVersion(Engine& engine, const std::string& xmlPath) {
  // An unreadable work copy has no edition; the unknown-edition message then tells the user.
  const bool photo = platform::AsciiUpperCase(FileNamePart(xmlPath)) == "PHOTO.XML";
  const std::string version = shared::DtdVersionOf(WorkCopy(engine, xmlPath), photo, true);
  return FindKanriListEdition(engine, xmlPath, version);
}

// Collects the editions of the rows with this path and DTD version in table order and takes the
// first one that is not passed over. With matches A, B and C, where only A is passed over, the
// result is B; if all three are, the last one, C, stands. No match gives Unknown. Unlike
// FindKanriListRow, this does not look at the run's CheckKind.
shared::Edition FindKanriListEdition(Engine& engine, const std::string& xmlPath, const std::string& dtdVersion) {
  shared::Edition result = shared::Edition::Unknown();
  const auto rows = KanriList(engine);
  if (!rows) return result;
  const std::string normalised = NormaliseKanriPath(xmlPath);
  const std::string name = FileNamePart(normalised);
  const std::string ownName = FileNamePart(xmlPath);
  const std::string standard = StandardOf(engine, xmlPath);
  std::string surveyStandard = standard;
  if (Contains(normalised, "SURV_") && surveyStandard.empty()) {
    surveyStandard = StagedStandardOf(engine, "SURVEY\\SURVEY.XML");
  }
  const shared::DtdRowContext file{name, ownName, normalised, standard, surveyStandard};
  std::vector<std::string> matching;
  for (const auto& row : *rows) {
    if (row.xmlPath == normalised && row.dtdVersion == dtdVersion) matching.push_back(row.edition);
  }
  for (std::size_t i = 0; i < matching.size(); ++i) {
    result = shared::Edition::Parse(matching[i]);
    // The rule also sees the matches still to come: for the first of three that is the second and
    // third, for the last an empty span.
    if (!shared::PassesOverDtdRow(file, matching[i], std::span(matching).subspan(i + 1))) break;
  }
  return result;
}

// A path and edition without a refinement rule keep their edition. Otherwise the rule's source
// says whose guideline text decides: the file's own with the staged copy as fallback, the staged
// copy alone, or the staged SURVEY.XML.
shared::Edition RefineEdition(Engine& engine, const std::string& xmlPath, const shared::Edition& edition) {
  const shared::EditionRefinement* refinement =
      shared::FindRefinement(platform::AsciiUpperCase(xmlPath), edition.Code());
  if (refinement == nullptr) return edition;
  std::string guideline;
  switch (refinement->source) {
    case shared::GuidelineSource::OwnThenStaged: guideline = StandardOf(engine, xmlPath); break;
    case shared::GuidelineSource::Staged: guideline = StagedStandardOf(engine, xmlPath); break;
    case shared::GuidelineSource::SurveyStaged: guideline = StagedStandardOf(engine, "SURVEY\\SURVEY.XML"); break;
  }
  return shared::Edition::Parse(shared::RefinedEdition(*refinement, guideline, edition.Code()));
}

std::string FindKanriListDtd(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition) {
  const auto row = FindKanriListRow(engine, xmlPath, edition);
  return row ? row->dtdPath : std::string();
}

std::string FindKanriListCompanion(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition) {
  const auto row = FindKanriListRow(engine, xmlPath, edition);
  return row ? row->companion : std::string();
}

// The layer rules can follow another edition than the file itself. Drawings are tried before
// surveys; a drawing is refined by its own staged XML, a survey file by SURVEY.XML. Paths and
// editions that fit neither case keep the file's own code.
std::string GetLayerRuleEdition(Engine& engine, const std::string& xmlPath, const shared::Edition& fileEdition) {
  const std::string path = platform::AsciiUpperCase(xmlPath);
  const std::string edition = fileEdition.Code();
  const auto drawings = shared::DrawingLayerEditions();
  if (Contains(path, "DRAW") && shared::IsRefinedByGuideline(drawings, edition)) {
    return shared::LayerEditionOf(drawings, edition, StagedStandardOf(engine, xmlPath));
  }
  const auto surveys = shared::SurveyLayerEditions();
  if (Contains(path, "SURV") && shared::IsRefinedByGuideline(surveys, edition)) {
    return shared::LayerEditionOf(surveys, edition, StagedStandardOf(engine, "SURVEY\\SURVEY.XML"));
  }
  return edition;
}

shared::Edition GetEditionByStandard(Engine& engine, const std::string& xmlPath, const shared::Edition& edition) {
  return shared::Edition::Parse(EditionOfStandard(xmlPath, StagedStandardOf(engine, xmlPath), edition.Code()));
}

// Takes the file's path directly, so it needs no engine; unlike StagedStandardOf it scans the file
// whatever its kind.
shared::Edition GetEditionByStandardOf(const std::string& xmlPath, const std::filesystem::path& file,
                                       const shared::Edition& edition) {
  std::string s;
  GetXmlTagValue(kStandardTag, file, s);
  return shared::Edition::Parse(EditionOfStandard(xmlPath, s, edition.Code()));
}

std::string EditionOfStandard(const std::string& xmlPath, const std::string& s, const std::string& edition) {
  return shared::EditionOfGuideline(xmlPath, s, edition);
}

// An absent file leaves value untouched, which lets a caller keep a default or an earlier result.
// Otherwise value is overwritten, even with an empty text.
void GetXmlTagValue(const std::string& tag, const std::filesystem::path& file, std::string& value) {
  shared::RawElementText found = shared::ScanElementText(file, tag);
  if (found.status != shared::RawScanStatus::NoFile) value = std::move(found.value);
}

// Results are matched to tags by position, and each pointer must be valid, as it is written
// through untested.
void GetXmlTagValues(const std::vector<std::pair<std::string, std::string*>>& tags, const std::filesystem::path& file) {
  std::vector<std::string> names;
  names.reserve(tags.size());
  for (const auto& tag : tags) names.push_back(tag.first);
  std::vector<shared::RawElementText> found = shared::ScanFirstElementTexts(file, names);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (found[i].status != shared::RawScanStatus::NoFile) *tags[i].second = std::move(found[i].value);
  }
}

// The fiscal year starts in April, so months before 04 belong to the year before. The first
// character is skipped, then come two digits of year and two of month: H1603 gives 15, H2012 gives
// 20, H0904 gives 09.
std::string EditionFiscalYear(const std::string& edition) {
  if (edition.size() < 5) return {};
  const std::string_view digits = std::string_view(edition).substr(1, 4);
  if (!platform::IsDigits(digits)) return {};
  int year = platform::ParseInt(digits.substr(0, 2)).value_or(0);
  const int month = platform::ParseInt(digits.substr(2, 2)).value_or(0);
  if (month < 4) --year;
  // Year 00 with month 03 would give -1; it is held at 0 and comes out as 00.
  if (year < 0) year = 0;
  const std::string text = std::to_string(year);  // two digits at most
  return text.size() < 2 ? "0" + text : text;
}

bool AppendTextLine(const std::filesystem::path& file, const std::string& line, bool withTime) {
  std::string text;
  if (withTime) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
    text = stamp;
  }
  text += line;
  // Binary mode keeps the CRLF added below as it is; in text mode Windows would turn its line feed
  // into a second CRLF.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) return false;
  const std::string bytes = platform::Utf8ToCp932(text) + "\r\n";
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace varnel::engine
