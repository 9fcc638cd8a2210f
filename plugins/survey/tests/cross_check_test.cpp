// The survey cross-check over work files: product-description files against SurvDocFile.BIN
// (letter case counts), certificates against the result-file lists of every kind.
#include <gtest/gtest.h>

#include "shared/record_layouts.h"
#include "survey_stage.h"

namespace varnel::survey {
namespace {

using testing::Finding;
using testing::Findings;
using testing::SurveyStage;

std::vector<std::uint8_t> Name(int idx, const std::string& file) { return shared::Encode(shared::SurvNameRecord{1, idx, file}); }
std::vector<std::uint8_t> Listed(const std::string& path) { return shared::Encode(shared::SurvFileRecord{1, 5, 0, path}); }

TEST(SurveyCrossCheck, ProductDescriptionsAndCertificates) {
  SurveyStage stage;
  stage.WriteWorkFile("SurvSiyoFile.BIN", {Name(3, "SPECP001.PDF"), Name(4, "SPECP002.PDF")});
  stage.WriteWorkFile("SurvDocFile.BIN", {Listed("specp001.pdf"), Listed("SPECP002.PDF")});
  stage.WriteWorkFile("SurvKenteiFile.BIN",
                      {Name(40, "SURVEY/KITEN/OTHRS/KOTJ2001.PDF"), Name(41, "SURVEY/ROSEN/OTHRS/ROTJ2001.PDF")});
  // Listed by the leveling sub-document: the kind that lists a certificate does not matter.
  stage.WriteWorkFile("Surv_SJN_FNameFile.BIN", {Listed("SUIJUN\\DATA\\SJ1A8001.XML"), Listed("KITEN\\OTHRS\\KOTJ2001.PDF")});
  const auto r = stage.CrossCheck("TriskD");
  EXPECT_EQ(r.result, 0) << r.errors;
  const std::string f = "S1SURVEY\\SURVEY.XML";
  EXPECT_EQ(Findings(stage.Rows()),
            (std::vector<Finding>{{f, 3, "製品仕様書ファイル名", "SPECP001.PDF", 440},
                                  {f, 41, "測量成果検定証明書等のファイル名", "SURVEY/ROSEN/OTHRS/ROTJ2001.PDF", 480}}));
  EXPECT_EQ(r.count, 2);
}

TEST(SurveyCrossCheck, MissingListsMeanNoDocumentCheckAndEveryCertificateMissing) {
  SurveyStage stage;
  stage.WriteWorkFile("SurvSiyoFile.BIN", {Name(3, "SPECP001.PDF")});
  stage.WriteWorkFile("SurvKenteiFile.BIN", {Name(40, "SURVEY/SGTN/OTHRS/ZOTJ2001.PDF")});
  // TriskA has no point-cloud kind, so it does not read the SGT list.
  stage.WriteWorkFile("Surv_SGT_FNameFile.BIN", {Listed("SGTN\\OTHRS\\ZOTJ2001.PDF")});
  EXPECT_EQ(stage.CrossCheck("TriskA").result, 0);
  EXPECT_EQ(Findings(stage.Rows()),
            (std::vector<Finding>{
                {"S1SURVEY\\SURVEY.XML", 40, "測量成果検定証明書等のファイル名", "SURVEY/SGTN/OTHRS/ZOTJ2001.PDF", 480}}));
  std::filesystem::remove(stage.Store());
  ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
  EXPECT_EQ(stage.CrossCheck("TriskB").result, 0);
  EXPECT_TRUE(stage.Rows().empty());
}

}  // namespace
}  // namespace varnel::survey
