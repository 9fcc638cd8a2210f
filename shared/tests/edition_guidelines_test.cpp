/*
 * Holds the guideline functions to literal cases: a guideline text such as 土木202403-01, taken with
 * a file and its edition, decides which edition counts. One test looks up a refinement and then
 * applies it, one asks whether a DTD row is passed over, and one turns a guideline into an edition
 * directly. The cases share no state, so a change in where a guideline leads shows as failing
 * cases here.
 */
#include "shared/edition_guidelines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel::shared {
namespace {

// The lookup goes by path and edition only; the guideline comes in when the refinement found is
// applied. A refinement can lead to an earlier edition or back to the same one: PHOTO.XML of H2209
// becomes H2005 for 土木200805-01 and stays H2209 for 土木202403-01, which is not the same as having
// no refinement.
TEST(EditionGuidelines, GuidelinesRefineRegisteredEditions) {
  struct Case {
    const char* path;
    const char* edition;
    const char* guideline;
    const char* refined;  // null: the edition is not refined
  };
  const Case cases[] = {
      // INDEX_C.XML of DTD version 07 is told R0303 by its row (the pass-over below).
      {"INDEX_C.XML", "R0203", "土木202103-01", nullptr},
      {"BORING\\BORING.XML", "H1606", "土木200812-01", "H2012"},
      {"BORING\\PIC\\COREPIC.XML", "H1606", "土木201610-01", "H2810"},
      {"BORING\\OTHRS\\OTHRFLS.XML", "H1606", "", "?"},
      {"BORING\\BORING.XML", "H2810", "土木200812-01", "?"},
      {"BORING\\BORING.XML", "H2012", "土木201610-01", nullptr},
      {"PHOTO\\PHOTO.XML", "H2005", "土木201009-01", "H2209"},
      {"PHOTO\\PHOTO.XML", "H2209", "土木200805-01", "H2005"},
      {"PHOTO\\PHOTO.XML", "H2209", "土木202403-01", "H2209"},
      {"SURVEY\\SURVEY.XML", "R0303", "土木202403-01", "R0603"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "H2012", "土木202403-01", "R0603"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "R0303", "土木202403-01", "R0303"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "R0303", "土木202512-01", "R0712"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "R0603", "土木202512-01", nullptr},
  };
  for (const auto& c : cases) {
    const EditionRefinement* r = FindRefinement(c.path, c.edition);
    // A case that expects no refinement is settled first, since its null refined must not reach
    // the comparison of texts below.
    if (c.refined == nullptr) {
      EXPECT_EQ(r, nullptr) << c.path << " " << c.edition;
    } else if (r == nullptr) {
      ADD_FAILURE() << c.path << " " << c.edition << " is not refined";
    } else {
      EXPECT_EQ(RefinedEdition(*r, c.guideline, c.edition), c.refined) << c.path << " " << c.edition;
    }
  }
}

TEST(EditionGuidelines, GuidelinesPassOverDtdRowsOfEarlierEditions) {
  struct Case {
    DtdRowContext file;
    const char* edition;
    std::vector<std::string> later;  // the later rows of the DTD version
    bool passedOver;
  };
  const Case cases[] = {
      // An index row is passed over for the guideline of a later row, by the registry.
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202403-01", ""}, "R0503", {"R0603", "R0802"}, true},
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202403-01", ""}, "R0603", {"R0802"}, false},
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202602-01", ""}, "R0603", {"R0802"}, true},
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202602-01", ""}, "R0802", {}, false},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202602-01", ""}, "R0503", {"R0802"}, true},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202403-01", ""}, "R0503", {"R0802"}, false},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202103-01", ""}, "R0203", {"R0303"}, true},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202003-01", ""}, "R0203", {"R0303"}, false},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "", ""}, "R0203", {"R0303"}, false},
      {{"GRNDTST.XML", "GRNDTST.XML", "BORING\\TEST\\GRNDTST.XML", "土木201610-01", ""}, "H2012", {}, true},
      {{"OTHRFLS.XML", "OTHRFLS.XML", "BORING\\OTHRS\\OTHRFLS.XML", "土木201610-01", ""}, "H1606", {}, true},
      {{"OTHRFLS.XML", "othrfls.xml", "BORING\\OTHRS\\OTHRFLS.XML", "土木201610-01", ""}, "H1606", {}, false},
      {{"SURV_KTN.XML", "SURV_KTN.XML", "SURVEY\\KITEN\\SURV_KTN.XML", "土木202003-01", "土木202403-01"}, "R0303",
       {}, true},
      {{"SURV_KTN.XML", "SURV_KTN.XML", "SURVEY\\KITEN\\SURV_KTN.XML", "土木202403-01", "土木202003-01"}, "R0303",
       {}, false},
      {{"SURVEY.XML", "SURVEY.XML", "SURVEY\\SURVEY.XML", "土木202003-01", "土木202003-01"}, "H2012", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassesOverDtdRow(c.file, c.edition, c.later), c.passedOver) << c.file.path << " " << c.edition;
  }
}

// The third argument comes back when the guideline gives the reader no edition; "fallback" is no
// edition code, so it cannot be taken for a real answer. File and reader both count: 土木202003-01
// is R0203 for INDEX_D.XML but R0303 for SURVEY.XML, and 土木202512-01 on INDEX_D.XML is R0712 for
// Engine and the fallback for Report.
TEST(EditionGuidelines, GuidelineTextsNameEditions) {
  struct Case {
    const char* xml;
    const char* guideline;
    GuidelineReader reader;
    const char* edition;
  };
  const Case cases[] = {
      {"INDEX_D.XML", "土木202003-01", GuidelineReader::Engine, "R0203"},
      {"SURVEY\\SURVEY.XML", "土木202003-01", GuidelineReader::Engine, "R0303"},
      {"SURVEY\\SURVEY.XML", "土木202003-01", GuidelineReader::Report, "R0303"},
      {"INDEX_D.XML", "土木202512-01", GuidelineReader::Engine, "R0712"},
      {"INDEX_D.XML", "土木202512-01", GuidelineReader::Report, "fallback"},
      {"INDEX_D.XML", "土木202602-01", GuidelineReader::Report, "R0802"},
      {"INDEX_D.XML", "土木200805-01", GuidelineReader::Engine, "fallback"},
      {"INDEX_D.XML", "", GuidelineReader::Engine, "fallback"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditionOfGuideline(c.xml, c.guideline, "fallback", c.reader), c.edition) << c.xml << " " << c.guideline;
  }
}

}  // namespace
}  // namespace varnel::shared
