#include <gtest/gtest.h>

#include "engine/deferred_sub_xml.h"
#include "engine/survey_runs.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

TEST(DeferredSubXml, TheNineSurveySubDocumentsWhateverTheirCase) {
  for (const char* xml : {"SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\SUIJUN\\SURV_SJN.XML", "SURVEY\\CHIKEI\\SURV_CHI.XML",
                          "SURVEY\\SGTN\\SURV_SGT.XML", "SURVEY\\ROSEN\\SURV_RSN.XML", "SURVEY\\KASEN\\SURV_KSN.XML",
                          "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\DOC\\SURV_DOC.XML",
                          "survey\\kiten\\surv_ktn.xml"})
    EXPECT_TRUE(IsDeferredSubXml(xml)) << xml;
  for (const char* xml : {"SURVEY\\SURVEY.XML", "SURVEY\\KITEN\\SURV_KTN.XM", "REPORT\\REPORT.XML"})
    EXPECT_FALSE(IsDeferredSubXml(xml)) << xml;
}

class SurveyRunsTest : public EngineFixture {};

// A survey without an edition gets no cross-check; one whose edition has no survey
// plug-in is passed over without a failure message.
TEST_F(SurveyRunsTest, CrossCheckOnlyWhereAPluginServesTheEdition) {
  engine_.state.CheckKind = "D";
  RecordEdition("SURVEY\\SURVEY.XML", "?");
  RunSurveyCrossCheck(engine_);
  std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
  RecordEdition("SURVEY\\SURVEY.XML", "H2803");
  RunSurveyCrossCheck(engine_);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(engine_.state.CancelFlag);
}

// Without the work files of SURVEY.XML no sub-document is checked and nothing is said.
TEST_F(SurveyRunsTest, SubDocumentsWaitForTheSurveyMainFile) {
  engine_.state.CheckKind = "D";
  RecordEdition("INDEX_D.XML", "R0603");
  RecordEdition("SURVEY\\SURVEY.XML", "R0603");
  RecordEdition("SURVEY\\KITEN\\SURV_KTN.XML", "R0303");
  WriteText(engine_.WorkCdPath("SURVEY\\KITEN\\SURV_KTN.XML"), "<a/>");
  CheckSurveySubXmls(engine_);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(engine_.state.ErrCount, 0);  // no message of any list
  EXPECT_FALSE(engine_.state.CancelFlag);
}

}  // namespace
}  // namespace varnel::engine::testing
