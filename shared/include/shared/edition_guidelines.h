#pragma once
// What a file's 適用要領基準 says about its edition: the edition a guideline text names, the
// editions it refines when the file is registered, and the DTD-version rows it passes over.
#include <span>
#include <string>
#include <string_view>

namespace varnel::shared {

// The edition that a 適用要領基準 text declares, by the guideline table of the program folder
// (CheckFile\EditionGuidelines.CSV); fallback when it declares none. The report reads only
// the texts the table marks as read by it.
enum class GuidelineReader { Engine, Report };
std::string EditionOfGuideline(std::string_view xmlPath, std::string_view guideline, const std::string& fallback,
                               GuidelineReader reader = GuidelineReader::Engine);
// The same for a check that takes only some texts: empty for a text not among them.
std::string EditionOfGuidelineAmong(std::span<const std::string_view> guidelines, std::string_view xmlPath,
                                    std::string_view guideline);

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
// over when the file's guideline names an edition of a later row: for an index file, the
// guideline of a later row of the registry; for the boring and survey files, by this table.
struct DtdRowContext {
  std::string_view name;             // file name of the table's path
  std::string_view ownName;          // file name of the path as the medium has it
  std::string_view path;             // the table's path
  std::string_view guideline;        // the file's 適用要領基準
  std::string_view surveyGuideline;  // the survey's, for the survey's sub-files
};
// laterEditions: the editions of the later rows with the same path and DTD version.
bool PassesOverDtdRow(const DtdRowContext& file, std::string_view edition, std::span<const std::string> laterEditions);

}  // namespace varnel::shared
