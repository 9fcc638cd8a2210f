#include <gtest/gtest.h>

#include "engine/deferred_sub_xml.h"
#include "engine/plugin_calls.h"
#include "engine/survey_runs.h"
#include "engine_fixture.h"
#include "platform/dynlib.h"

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

// Unattended, the first sub-document whose call fails stops the run: the reason names it,
// and the later sub-documents are not called (their failures would name another file).
TEST_F(SurveyRunsTest, BatchStopsAtTheFirstSubDocumentWhoseCallFails) {
  InstallTestPlugin("TriskC");  // no survey export at all
  engine_.state.CheckKind = "D";
  SetBatch(true);
  engine_.options[CheckOption::SurveyData] = ChoiceState{true, true, true};
  RecordEdition("INDEX_D.XML", "R0603");
  RecordEdition("SURVEY\\SURVEY.XML", "R0603");
  WriteBytes(engine_.WorkPath("SurvDataFile.BIN"), "");
  for (const char* xml : {"SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\SUIJUN\\SURV_SJN.XML"}) {
    RecordEdition(xml, "R0603");
    WriteText(engine_.WorkCdPath(xml), "<a/>");
  }
  CheckSurveySubXmls(engine_);
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
            "失敗理由,\"" +
                BatchCallFailureText("SURVEY\\KITEN\\SURV_KTN.XML:CallDllMSXMLParsing",
                                     "プラグイン「" + (program_ / platform::PluginFileName("TriskC")).string() +
                                         "」にMSXMLParsingSurveyOtherがありません。プログラムのフォルダを入れ直してください。") +
                "\"\r\n");
}

}  // namespace
}  // namespace varnel::engine::testing
