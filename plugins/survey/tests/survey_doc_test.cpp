// SURV_DOC.XML: the document file names per plug-in and naming edition, the records of
// SurvDocFile.BIN, and the existence of the documents in SURVEY\DOC of some medium.
#include <gtest/gtest.h>

#include <array>

#include "survey/survey_doc_checker.h"
#include "survey_stage.h"

namespace varnel::survey {
namespace {

using testing::Element;
using testing::Finding;
using testing::Findings;
using testing::SurveyStage;

// Checks file names as pure text, with no file staged: each of the 16 rows goes through all four
// plug-ins, so a changed name rule shows up under the plug-in it belongs to.
TEST(SurveyDocNames, PerPluginAndNamingEdition) {
  struct Case {
    // The naming edition is an input of its own beside the plug-in: SPECP001.JPEG passes under
    // H2803 and fails with an empty edition in the same four plug-ins.
    std::string name, naming;
    std::array<bool, 4> passes;  // TriskA, TriskB, TriskC, TriskD
  };
  // The extensions allowed depend on the prefix: .TXT passes for SPECP but not for MEETS. The
  // serial takes three characters: 001 and A01 pass, 000 and the two-character 01 fail. Case
  // counts, so specp001.pdf fails.
  const std::vector<Case> cases = {
      {"SPECP001.PDF", "R0603", {true, true, true, true}},
      {"SPECP001.TXT", "R0603", {true, true, true, true}},
      {"SUVRP001.DOC", "", {true, true, true, true}},
      {"MEETS001.TXT", "R0603", {false, false, false, false}},
      {"MEETS001.PDF", "R0603", {true, true, true, true}},
      {"SPECP000.PDF", "R0603", {false, false, false, false}},
      {"SPECPA01.PDF", "R0603", {true, true, true, true}},
      {"SPECP01.PDF", "R0603", {false, false, false, false}},
      {"specp001.pdf", "R0603", {false, false, false, false}},
      {"SPECP001.JPEG", "H2803", {true, true, true, true}},
      {"SPECP001.JPEG", "", {false, false, false, false}},
      {"OTHRS001.PDF", "R0603", {false, true, true, true}},
      {"SUVAR001.PDF", "R0712", {false, false, false, true}},
      {"SPCRQ001.PDF", "R0603", {false, false, true, true}},
      {"SPCRQ001.DOC", "R0603", {false, false, false, false}},
      {"REPRT001.PDF", "R0603", {false, false, false, false}},
  };
  // Must keep the order of Case::passes, since both are read with the same index p.
  const std::array<const SurveyTraits*, 4> plugins = {&kTriskA, &kTriskB, &kTriskC, &kTriskD};
  for (const Case& c : cases)
    for (std::size_t p = 0; p < plugins.size(); ++p)
      EXPECT_EQ(IsSurveyDocFileName(*plugins[p], c.naming, c.name), c.passes[p]) << plugins[p]->plugin << " " << c.name;
}

// One document takes three element positions (the enclosing element, the title, the file name), so
// the file name of the n-th document stands at 3n.
std::vector<std::string> Document(const std::string& file) {
  return {"<ドキュメント情報>", Element("ドキュメント名称", "仕様書"), Element("ドキュメントファイル名", file), "</ドキュメント情報>"};
}

TEST(SurveyDoc, RepeatsBadNamesRecordsAndExistence) {
  SurveyStage stage;
  const std::string doc = "SURVEY\\DOC\\SURV_DOC.XML", f = "SZ" + doc;
  // Both files need a recorded edition, and the guideline staged next supplies the naming edition
  // for the document names.
  stage.WriteVersionKanri({{"SURVEY\\SURVEY.XML", "R0603"}, {doc, "R0603"}});
  stage.StageSurveyGuideline("土木202403-01");
  // Elements: 3, 6, 9 and 12 are the file names.
  stage.StageSurvDoc(testing::Join({Document("SPECP001.PDF"), Document("specp001.pdf"), Document("MEETS001.PDF"),
                                    Document("SPECP002.PDF")}));
  auto r = stage.Parse("TriskC", "MSXMLParsingSurveyDoc", doc);
  EXPECT_EQ(r.status, "") << r.errors;
  // The rule's own 110, its returned 100 and the kind-3 row (the store orders them by code).
  EXPECT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{f, 6, "ドキュメントファイル名", "specp001.pdf", 2},
                                                          {f, 6, "ドキュメントファイル名", "specp001.pdf", 100},
                                                          {f, 6, "ドキュメントファイル名", "specp001.pdf", 110}}));
  // All four names are recorded, the badly formed specp001.pdf included, so the existence check
  // below still looks for it.
  EXPECT_EQ(stage.Dump("SurvFile", "SurvDocFile.BIN").size(), 4u);

  // A new, empty store drops the three rows of the parse, so the rows compared below come from the
  // existence check alone. SurvDocFile.BIN stays in the work folder, as that check needs its
  // records.
  std::filesystem::remove(stage.Store());
  ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
  r = stage.Exists("TriskC", "FileExistsCheckSurvDoc", doc, "<1*DOC\\SPECP001.PDF><2*DOC\\MEETS001.PDF><1*SPECP002.PDF>", 2);
  EXPECT_EQ(r.result, 0) << r.errors;
  // SPECP002.PDF is listed, but not under DOC, so it counts as missing. It is the fourth document,
  // hence position 3 x 4 = 12.
  EXPECT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{f, 12, "ドキュメントファイル名", "SPECP002.PDF", 120}}));
  std::vector<std::string> found;
  for (const auto& rec : stage.Dump("SurvFile", "SurvDocFile.BIN")) found.push_back(rec.at("FOUND"));
  // FOUND holds the number of the medium that has the file, or 0. The second record, specp001.pdf,
  // gets 1 from the listed SPECP001.PDF, so this lookup ignores case although the name rule does
  // not.
  EXPECT_EQ(found, (std::vector<std::string>{"1", "1", "2", "0"}));
}

}  // namespace
}  // namespace varnel::survey
