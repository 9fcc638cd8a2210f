#pragma once
// The findings catalogue of the program folder, CheckFile\Findings.CSV: every finding the
// programs can give, by its id, with its severity and its texts per edition range. The
// engine's own findings are named by what they are about ("MEDIA/RESERVED_NAME"); a
// checker's element findings by the file key and code of their rows in ErrMsg.CSV and
// TaisyoMsg.CSV ("PLAN\PLAN.XML/120"), whose texts stay in those two tables: the catalogue
// names the editions they have texts for and their severity, it does not copy them.
//
// A finding travels as its id from its check to the result lists, the report snapshot and
// the report program; whether it is an error or a notice is the catalogue's answer for the
// id, never a search of its text. A program reads the catalogue once when it starts
// (LoadFindings); a table that does not fit fails the start with its file and line.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/edition.h"

namespace varnel::shared {

enum class Severity {
  Error,   // marked 【エラー】 and counted as an error
  Notice,  // its text carries 【注意】; counted as a notice
  None,    // neither: the end lines of a list ("【正常】…", "処理が中断されました。")
};

// The editions a row speaks for: "*" every edition (the unknown one too), else items
// joined by "/", each an edition ("H2005"), a range ("H2005-R0203") or an open range
// ("R0203-", "-H3103").
class EditionRange {
 public:
  // Nullopt for a text of another form.
  static std::optional<EditionRange> Parse(std::string_view text);
  bool Covers(const Edition& edition) const;
  bool Covers(std::string_view code) const { return Covers(Edition::Parse(code)); }

 private:
  // The ordinals of a span's ends (Edition::Ordinal, never 0 for a known edition); 0 leaves
  // that end open.
  struct Span {
    int from = 0, to = 0;
  };
  bool all_ = false;
  // Shared by the copies of a range: the rows of a catalogue share a few ranges.
  std::shared_ptr<const std::vector<Span>> spans_;
};

// The finding of the one line of a list that ran without findings ("【正常】…"), which both
// programs know.
inline constexpr std::string_view kNormalEndFinding = "RUN/NORMAL_END";

// The file of the program folder, and the tables a row may take its texts from.
inline constexpr std::string_view kFindingsTable = "Findings.CSV";
inline constexpr std::string_view kMessageTable = "ErrMsg.CSV";
inline constexpr std::string_view kExplanationTable = "TaisyoMsg.CSV";

struct FindingRow {
  std::string id;
  Severity severity = Severity::Error;
  EditionRange editions;
  // Texts with their values as {1} … {9}. Where fromMessageTables is set, the message is
  // the row of ErrMsg.CSV and the explanation that of TaisyoMsg.CSV (file key, edition,
  // code), and these two are empty. They view the catalogue's text, which lives as long as
  // the catalogue or a copy of it.
  std::string_view message;
  std::string_view explanation;
  bool fromMessageTables = false;
  int line = 0;  // its line in Findings.CSV
};

class FindingCatalogue {
 public:
  std::span<const FindingRow> Rows() const;
  // Whether some row has the id.
  bool Has(std::string_view id) const;
  // The row of the id that speaks for the edition (the first such); null when none.
  const FindingRow* Find(std::string_view id, const Edition& edition) const;
  // The severity of an id (all its rows have the same). An id the catalogue lacks counts as
  // an error, so that nothing the catalogue cannot place passes unseen; no id at all (a
  // row that is no finding) as none.
  Severity SeverityOf(std::string_view id) const;

  // Reads the table's text (CP932 as the file holds it); the reason, naming the line, when
  // it does not fit.
  static std::optional<FindingCatalogue> Parse(std::string_view bytes, std::string* failure);

 private:
  struct Table;
  // Read once and never changed: a copy shares it.
  std::shared_ptr<const Table> table_;
};

// The catalogue of a program folder; the reason in Japanese, naming the file and line, when
// it cannot be read or does not fit.
struct FindingCatalogueRead {
  std::optional<FindingCatalogue> catalogue;
  std::string failure;
};
FindingCatalogueRead ReadFindingCatalogue(const std::filesystem::path& programFolder);

// Reads the program folder's catalogue once for the process and keeps it; the reason when it
// cannot be read. Later calls return what the first one found.
std::optional<std::string> LoadFindings(const std::filesystem::path& programFolder);
// The catalogue the process loaded; loaded from the folder of the running program at the
// first question when none was. std::runtime_error with the reason when it cannot be read.
const FindingCatalogue& Findings();

// The severity of each id of the catalogue and nothing else, for a program that only counts
// findings (the report): the table is held to every rule Parse holds it to, and a table that
// does not fit gives Parse's reason, but its texts are not decoded nor its rows kept.
class FindingSeverities {
 public:
  // As FindingCatalogue::SeverityOf.
  Severity Of(std::string_view id) const;
  static std::optional<FindingSeverities> Parse(std::string bytes, std::string* failure);

 private:
  struct Table;
  std::shared_ptr<const Table> table_;
};

// As LoadFindings and Findings, for the severities alone.
std::optional<std::string> LoadFindingSeverities(const std::filesystem::path& programFolder);
const FindingSeverities& Severities();

// A text of the catalogue with its values put in: "{n}" becomes values[n - 1] (an n beyond
// the values becomes nothing); any other character stays.
std::string FillFindingText(std::string_view text, std::span<const std::string> values);

// The file key of a checker's findings, as ErrMsg.CSV and TaisyoMsg.CSV key their rows, for
// a file as the result list names it: the drawing files share "DRAWING\DRAWING.XML", the
// boring logs "BORING\DATA\BED.XML", the test data sheets "TSnnnmmm.XML" and (in ErrMsg.CSV)
// the soil-test result lists "BORING\TEST\STBnnnn.XML"; any other file is its own key.
// TaisyoMsg.CSV keys a soil-test result list by its own name (soilSeriesKey false).
std::string FindingFileKey(std::string_view listedName, bool soilSeriesKey = true);

// The id of a checker's element finding of a file key: the generic codes (1, 5 and 6 a
// required value, 2 a character kind, 3 a length, 4 a fixed length) by what they say,
// every other code as "<key>/<code>".
std::string ElementFindingId(std::string_view fileKey, int code, int kind);

}  // namespace varnel::shared
