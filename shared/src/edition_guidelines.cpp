/*
 * Decides which edition a file counts as, given the guideline (適用要領基準) it is checked under. Plain
 * lookups go to the guideline rows of the registry, so they need its tables to be readable.
 * Refinements work in two steps: FindRefinement picks a row by path and file edition, then
 * RefinedEdition turns that row and a guideline into the final code. PassesOverDtdRow answers a
 * separate question, whether an edition's DTD row is to be skipped in favour of another.
 */
#include "shared/edition_guidelines.h"

#include <algorithm>
#include <initializer_list>

#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel::shared {
namespace {

constexpr GuidelineChoice kBoringH1606Guidelines[] = {{"土木200812-01", "H2012"}, {"土木201610-01", "H2810"}};
constexpr GuidelineChoice kBoringH2810Guidelines[] = {{"土木201610-01", "H2810"}};
// Shared by the H2005 and H2209 rows below, so the guideline can move a photo file either way:
// H2005 under 土木202303-01 becomes H2209, and H2209 under 土木200805-01 becomes H2005.
constexpr GuidelineChoice kPhotoGuidelines[] = {{"土木202303-01", "H2209"}, {"土木202003-01", "H2209"},
                                                {"土木201603-01", "H2209"}, {"土木201009-01", "H2209"},
                                                {"土木200805-01", "H2005"}};
constexpr GuidelineChoice kSurveyR0303Guidelines[] = {{"土木202403-01", "R0603"}};
constexpr GuidelineChoice kSurveySubH2012Guidelines[] = {{"土木202403-01", "R0603"}, {"土木202512-01", "R0712"}};
constexpr GuidelineChoice kSurveySubR0303Guidelines[] = {{"土木202512-01", "R0712"}};

using enum GuidelineSource;
// The first text is searched for anywhere in the path. "SURV_" therefore takes in SURV_KTN.XML and
// its like but not SURVEY.XML, which has its own row. The last value says what an unlisted
// guideline leads to: true the unknown edition, false the file's own.
constexpr EditionRefinement kRefinements[] = {
    {"BORING.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"COREPIC.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"OTHRFLS.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"BORING.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"COREPIC.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"OTHRFLS.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"PHOTO.XML", "H2005", Staged, kPhotoGuidelines, false},
    {"PHOTO.XML", "H2209", Staged, kPhotoGuidelines, false},
    {"SURVEY.XML", "R0303", OwnThenStaged, kSurveyR0303Guidelines, false},
    {"SURV_", "H2012", SurveyStaged, kSurveySubH2012Guidelines, false},
    {"SURV_", "R0303", SurveyStaged, kSurveySubR0303Guidelines, false},
};

enum class DtdRowMatch { Name, OwnName, PathPart };
struct DtdRowSkip {
  DtdRowMatch match;
  const char* text;
  const char* edition;
  bool bySurvey;  // the survey's guideline decides, not the file's own
  std::initializer_list<const char*> guidelines;
};
// A row reads: for this file and edition, skip when the guideline is one of those listed. A SURV_
// file's R0303 row, for example, is skipped when the survey's guideline is 土木202403-01.
const DtdRowSkip kDtdRowSkips[] = {
    {DtdRowMatch::Name, "GRNDTST.XML", "H2012", false, {"土木201610-01"}},
    {DtdRowMatch::OwnName, "OTHRFLS.XML", "H1606", false, {"土木201610-01"}},
    {DtdRowMatch::OwnName, "OTHRFLS.XML", "H2012", false, {"土木201610-01"}},
    {DtdRowMatch::PathPart, "SURV_", "H2012", true, {"土木202003-01"}},
    {DtdRowMatch::PathPart, "SURV_", "R0303", true, {"土木202403-01"}},
};

}  // namespace

std::string EditionOfGuideline(std::string_view xmlPath, std::string_view guideline, const std::string& fallback,
                               GuidelineReader reader) {
  // Only SURVEY.XML itself takes the survey column; the SURV_ files below it get the general
  // edition.
  const bool survey = xmlPath == "SURVEY\\SURVEY.XML";
  for (const GuidelineRow& row : Editions().Guidelines()) {
    if (guideline != row.guideline) continue;
    // Leaving the loop is enough, since ReadGuidelines refuses a table that names a guideline
    // twice; the caller gets the fallback.
    if (reader == GuidelineReader::Report && !row.readByReport) break;
    return survey ? row.surveyEdition : row.edition;
  }
  return fallback;
}

std::string EditionOfGuidelineAmong(std::span<const std::string_view> guidelines, std::string_view xmlPath,
                                    std::string_view guideline) {
  // An empty result means either that the guideline is not in the caller's list or that the
  // registry does not know it.
  if (std::find(guidelines.begin(), guidelines.end(), guideline) == guidelines.end()) return {};
  return EditionOfGuideline(xmlPath, guideline, {});
}

// The path must already be in upper case, as the search is exact. The result points into the
// constant table, or is null when the edition needs no refinement.
const EditionRefinement* FindRefinement(std::string_view upperPath, std::string_view edition) {
  for (const auto& r : kRefinements) {
    if (edition == r.fileEdition && upperPath.find(r.pathPart) != std::string_view::npos) return &r;
  }
  return nullptr;
}

std::string RefinedEdition(const EditionRefinement& refinement, std::string_view guideline,
                           const std::string& edition) {
  for (const auto& choice : refinement.choices) {
    if (guideline == choice.guideline) return choice.edition;
  }
  return refinement.unknownOtherwise ? UnknownEditionCode() : edition;
}

bool PassesOverDtdRow(const DtdRowContext& file, std::string_view edition, std::span<const std::string> laterEditions) {
  // An index edition is one the guideline names; so is each later row's.
  if (file.name.starts_with("INDEX_")) {
    // Skips this row when a later one carries the file's guideline, so that the later edition is
    // the one chosen. An empty guideline skips nothing, and the skip table below is not consulted
    // for index files.
    return std::any_of(laterEditions.begin(), laterEditions.end(), [&](const std::string& later) {
      const EditionRow* row = FindEditionRow(file.path, later);
      return row != nullptr && !file.guideline.empty() && row->guideline == file.guideline;
    });
  }
  for (const auto& skip : kDtdRowSkips) {
    if (edition != skip.edition) continue;
    const bool matches = skip.match == DtdRowMatch::Name      ? file.name == skip.text
                         : skip.match == DtdRowMatch::OwnName ? file.ownName == skip.text
                                                              : file.path.find(skip.text) != std::string_view::npos;
    if (!matches) continue;
    // A match on file and edition is not enough: without a listed guideline the search goes on,
    // and in the end the row is kept.
    const std::string_view guideline = skip.bySurvey ? file.surveyGuideline : file.guideline;
    for (const char* g : skip.guidelines) {
      if (guideline == g) return true;
    }
  }
  return false;
}

}  // namespace varnel::shared
