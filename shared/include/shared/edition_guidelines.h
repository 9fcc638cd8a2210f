#pragma once
// What a file's 適用要領基準 says about its edition: the edition a guideline text names, the
// editions it refines when the file is registered, and the DTD-version rows it passes over.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace varnel::shared {

// 適用要領基準 texts naming an edition: the one table of them. 土木202003-01 names R0303 for
// SURVEY.XML, R0203 for every other file.
struct GuidelineRow {
  const char* guideline;
  const char* edition;
  const char* surveyEdition;
  bool readByReport;
};
inline constexpr GuidelineRow kGuidelineEditions[] = {
    {"土木201603-01", "H2803", "H2803", true}, {"土木201703-01", "H2903", "H2903", true},
    {"土木201803-01", "H3003", "H3003", true}, {"土木201903-01", "H3103", "H3103", true},
    {"土木202003-01", "R0203", "R0303", true}, {"土木202103-01", "R0303", "R0303", true},
    {"土木202203-01", "R0403", "R0403", true}, {"土木202303-01", "R0503", "R0503", true},
    {"土木202403-01", "R0603", "R0603", true}, {"土木202512-01", "R0712", "R0712", false},
    {"土木202602-01", "R0802", "R0802", true},
};

// A guideline text and the edition it names for a file other than SURVEY.XML.
using GuidelineEdition = std::pair<std::string_view, std::string_view>;
// The given texts with their editions from the table, for checks that accept only some of
// them; a text the table does not have fails the compile.
template <std::size_t N>
consteval std::array<GuidelineEdition, N> GuidelineEditions(const std::string_view (&guidelines)[N]) {
  std::array<GuidelineEdition, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    bool found = false;
    for (std::size_t row = 0; row < std::size(kGuidelineEditions) && !found; ++row) {
      found = guidelines[i] == kGuidelineEditions[row].guideline;
      if (found) out[i] = {guidelines[i], kGuidelineEditions[row].edition};
    }
    if (!found) throw "a guideline text the edition table does not have";
  }
  return out;
}

// The edition that a 適用要領基準 text declares; fallback when it declares none. The report
// reads the texts the engine read before 土木202512-01, and not that one.
enum class GuidelineReader { Engine, Report };
std::string EditionOfGuideline(std::string_view xmlPath, std::string_view guideline, const std::string& fallback,
                               GuidelineReader reader = GuidelineReader::Engine);

// Editions that a file's 適用要領基準 refines when it is registered: where a DTD version
// serves several editions, the guideline tells which one the file is.
enum class GuidelineSource {
  OwnThenStaged,  // the file's work-folder copy, else its staging copy
  Staged,         // the file's staging copy
  SurveyStaged,   // the staging copy of SURVEY\SURVEY.XML
};
struct GuidelineChoice {
  const char* guideline;
  const char* edition;
};
struct EditionRefinement {
  const char* pathPart;  // found in the upper-case path
  const char* fileEdition;
  GuidelineSource source;
  std::span<const GuidelineChoice> choices;
  bool unknownOtherwise;  // a guideline not among the choices leaves the edition unknown
};
// The first refinement of a path and edition; null when the edition stays as it is.
const EditionRefinement* FindRefinement(std::string_view upperPath, std::string_view edition);
std::string RefinedEdition(const EditionRefinement& refinement, std::string_view guideline,
                           const std::string& edition);

// The rows of XMLKanriList.CSV that share a DTD version are tried in order; a row is passed
// over when the file's guideline names an edition of a later row.
struct DtdRowContext {
  std::string_view name;             // file name of the table's path
  std::string_view ownName;          // file name of the path as the medium has it
  std::string_view path;             // the table's path
  std::string_view guideline;        // the file's 適用要領基準
  std::string_view surveyGuideline;  // the survey's, for the survey's sub-files
};
bool PassesOverDtdRow(const DtdRowContext& file, std::string_view edition);

}  // namespace varnel::shared
