// SURVEY.XML through real plug-in loads: element positions over two areas and two
// surveys, the group checks, and the work files read back with workfile-dump.
#include <gtest/gtest.h>

#include <algorithm>

#include "survey_stage.h"

namespace varnel::survey {
namespace {

using testing::Element;
using testing::Finding;
using testing::Findings;
using testing::Sorted;
using testing::SurveyStage;

using Dumped = std::vector<std::map<std::string, std::string>>;

// Writes just the edges passed in, so a test can leave an area incomplete. The area still takes
// its full 11 positions in the expected rows, because a position follows from the element's name
// and not from the lines present.
std::vector<std::string> Area(const std::string& number, const std::vector<std::string>& edges) {
  std::vector<std::string> lines = {"<場所情報>", Element("測量区域番号", number), Element("測量区域名", "区域" + number)};
  lines.insert(lines.end(), edges.begin(), edges.end());
  lines.push_back("</場所情報>");
  return lines;
}

// The caller supplies every element, so leaving one out is how a test sets off a group check. A
// survey takes 15 positions however few elements it holds.
std::vector<std::string> Survey(const std::vector<std::string>& elements) {
  std::vector<std::string> lines = {"<測量情報>"};
  lines.insert(lines.end(), elements.begin(), elements.end());
  lines.push_back("</測量情報>");
  return lines;
}

// Two areas and two surveys in TriskD: rows of the generic check and of the group checks
// carry the element's position, the rows a value rule writes itself the walk's index.
TEST(SurveyParse, PositionsOverTwoAreasAndTwoSurveys) {
  SurveyStage stage;
  // The recorded edition has to agree with the one given to StageSurvey, which picks the DTD from
  // it: R0712 leads to SURVEY05.DTD and DTD_version 05.
  stage.WriteVersionKanri({{"SURVEY\\SURVEY.XML", "R0712"}});
  // Faults are spread so that each gives its own row: a repeated and a badly numbered product
  // file, an east edge (1394300) below its west edge (1394400), area number 00, a second area with
  // a plane system but no edges, and a second survey that names an unknown area 3 and has neither
  // grade nor map level.
  stage.StageSurvey("R0712", testing::Join({
      {Element("適用要領基準", "土木202512-01"), Element("助言番号", "99999999"),
       Element("製品仕様書ファイル名", "SPECP001.PDF"), Element("製品仕様書ファイル名", "SPECP001.PDF"),
       Element("製品仕様書ファイル名", "SPECP000.PDF"), Element("基準点測量成果格納用フォルダ名", "KITEN")},
      Area("01", {Element("西側境界座標経度", "1394400"), Element("東側境界座標経度", "1394300")}),
      Area("00", {Element("平面直角座標系", "09")}),
      Survey({Element("測量区分", "基準点測量"), Element("測量細区分", "基準点測量"),
              Element("測量記録フォルダパス名", "SURVEY/KITEN/WORK/KTN_1"),
              Element("測量成果フォルダパス名", "SURVEY/KITEN/DATA/KTN_1"), Element("測量区域No", "01"),
              Element("等級", "10"), Element("地図情報レベル", "2500")}),
      Survey({Element("測量区分", "路線測量"), Element("測量細区分", "中心線測量"),
              Element("測量成果フォルダパス名", "SURVEY/ROSEN/DATA/RCYUSN_1"), Element("測量区域No", "3")}),
  }));
  const auto r = stage.Parse("TriskD", "MSXMLParsingSurvey", "SURVEY\\SURVEY.XML");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  EXPECT_EQ(r.errors, "");
  const std::string f = "S1SURVEY\\SURVEY.XML";
  // Head 11, areas 11 each, surveys 15 each: the east edge is 11 + 4 = 15, the second area starts
  // at 11 + 11 + 1 = 23, and the area number of the second survey is 11 + 22 + 15 + 6 = 54. The
  // repeated file name has no position and gets 0, while SPECP000.PDF, written by the value rule
  // itself, carries 5 as the fifth element walked. Sorted on both sides because the store fixes no
  // order for ties.
  EXPECT_EQ(Sorted(Findings(stage.Rows())), Sorted({
                                                {f, 0, "製品仕様書ファイル名", "SPECP001.PDF", 420},
                                                {f, 5, "製品仕様書ファイル名", "SPECP000.PDF", 430},
                                                {f, 15, "東側境界座標経度", "1394300", 200},
                                                {f, 23, "測量区域番号", "00", 180},
                                                {f, 25, "西側境界座標経度", "", 350},
                                                {f, 29, "平面直角座標系", "", 350},
                                                {f, 54, "測量区域No", "3", 270},
                                                {f, 55, "等級", "", 280},
                                            }));
  // The count starts at 0 in Parse and must come back equal to the number of rows written.
  EXPECT_EQ(r.count, 8);

  // Path records follow the document order and keep the element name, which tells record folders
  // from result folders. The second survey has no record folder and so adds one record, not two.
  EXPECT_EQ(stage.Dump("SurvPath", "SurvPathFile.BIN"),
            (Dumped{{{"Element", "測量記録フォルダパス名"}, {"Path", "SURVEY/KITEN/WORK/KTN_1"}},
                    {{"Element", "測量成果フォルダパス名"}, {"Path", "SURVEY/KITEN/DATA/KTN_1"}},
                    {{"Element", "測量成果フォルダパス名"}, {"Path", "SURVEY/ROSEN/DATA/RCYUSN_1"}}}));
  // The repeated name is recorded again with its own index, 4, although it was reported as a
  // duplicate. SPECP000.PDF fails the name rule and leaves no record.
  EXPECT_EQ(stage.Dump("SurvName", "SurvSiyoFile.BIN"),
            (Dumped{{{"MNo", "1"}, {"Idx", "3"}, {"FileName", "SPECP001.PDF"}},
                    {{"MNo", "1"}, {"Idx", "4"}, {"FileName", "SPECP001.PDF"}}}));
  EXPECT_EQ(stage.Dump("SurvTeki", "SurvTekiFile.BIN"), (Dumped{{{"Guideline", "土木202512-01"}}}));
  EXPECT_EQ(stage.Dump("SurvName", "SurvKenteiFile.BIN"), Dumped{});
  // Read as raw bytes instead of through the dump. The values are little-endian 32-bit integers:
  // 0x0A is the grade 10 and C4 09 is 0x09C4 = 2500, the map level, both from the first survey.
  // The second survey has neither and adds nothing. The length 16 must be given, since a string
  // built from the literal alone would end at the first zero byte.
  const std::string data = testing::ReadBytes(stage.work() / "SurvDataFile.BIN");
  EXPECT_EQ(data, std::string("\x31\0\0\0\x0A\0\0\0\x32\0\0\0\xC4\x09\0\0", 16));
}

// The plane set alone completes an area; the grade check wants either value; TriskA
// numbers its head without the point-cloud folder.
TEST(SurveyParse, GroupChecksAndTheHeadOfTriskA) {
  SurveyStage stage;
  stage.WriteVersionKanri({{"SURVEY\\SURVEY.XML", "H2012"}});
  // The guideline stands first because it sets the edition tag the sub-kind rule reads: 同時調整 in
  // the first survey is accepted under this guideline, but would give 250 in TriskA under the tag
  // H2803.
  stage.StageSurvey("H2012", testing::Join({
      {Element("適用要領基準", "土木201803-01"), Element("助言番号", "H30A0001"),
       Element("ドキュメント格納用フォルダ名", "DOCUMENT")},
      Area("01", {Element("平面直角座標系", "9"), Element("西側境界平面直角座標", "-100.0"),
                  Element("東側境界平面直角座標", "100.0"), Element("北側境界平面直角座標", "50"),
                  Element("南側境界平面直角座標", "-50")}),
      Area("02", {Element("北側境界座標緯度", "354200"), Element("南側境界座標緯度", "354100"),
                  Element("平面直角座標系", "9"), Element("西側境界平面直角座標", "1"),
                  Element("東側境界平面直角座標", "2")}),
      Survey({Element("測量区分", "地形測量及び写真測量"), Element("測量細区分", "同時調整"), Element("測量区域No", "2"),
              Element("地図情報レベル", "500")}),
      Survey({Element("測量区分", "三次元点群測量"), Element("測量細区分", "地上レーザ測量"), Element("測量区域No", "1"),
              Element("等級", "")}),
  }));
  const auto r = stage.Parse("TriskA", "MSXMLParsingSurvey", "SURVEY\\SURVEY.XML");
  EXPECT_EQ(r.status, "") << r.errors;
  const std::string f = "S1SURVEY\\SURVEY.XML";
  // 10 head positions in TriskA; the second area is neither complete nor only a plane set.
  EXPECT_EQ(Sorted(Findings(stage.Rows())), Sorted({
                                                {f, 10, "ドキュメント格納用フォルダ名", "DOCUMENT", 160},
                                                {f, 10 + 11 + 3, "西側境界座標経度", "", 350},
                                                {f, 10 + 22 + 15 + 1, "測量区分", "三次元点群測量", 170},
                                                {f, 10 + 22 + 15 + 2, "測量細区分", "地上レーザ測量", 250},
                                                {f, 10 + 22 + 15 + 7, "等級", "", 280},
                                            }));
}

TEST(SurveyParse, StatusOfAnotherEncodingAndOfAMissingDtd) {
  SurveyStage stage;
  stage.WriteVersionKanri({{"SURVEY\\SURVEY.XML", "R0603"}});
  // The values are meant to pass their rules, so that the status alone tells the two runs apart.
  const std::vector<std::string> body = testing::Join({
      {Element("適用要領基準", "土木202403-01"), Element("助言番号", "99999999")},
      Area("01", {Element("平面直角座標系", "9"), Element("西側境界平面直角座標", "1"), Element("東側境界平面直角座標", "2"),
                  Element("北側境界平面直角座標", "2"), Element("南側境界平面直角座標", "1")}),
      Survey({Element("測量区分", "水準測量"), Element("測量細区分", "水準測量2"), Element("測量区域No", "1"),
              Element("等級", "11")}),
  });
  // Calls Stage directly because StageSurvey offers no encoding. Just the declaration changes; the
  // bytes are still written as CP932.
  stage.Stage("SURVEY\\SURVEY.XML", "SURVEY04.DTD", testing::XmlText("surveydata", "SURVEY04.DTD", "04", body, "Windows-31J"));
  auto r = stage.Parse("TriskC", "MSXMLParsingSurvey", "SURVEY\\SURVEY.XML");
  EXPECT_EQ(r.status, "1SURVEY\\SURVEY.XMLのencodingがShift_JIS以外に設定されています。");
  // A file refused by its status leaves no findings in the store.
  EXPECT_TRUE(stage.Rows().empty());
  // The XML is not staged again and still declares Windows-31J. The status below starts with 2 and
  // not 1, so a missing DTD is reported ahead of the encoding.
  std::filesystem::remove(stage.Staged("SURVEY\\SURVEY04.DTD"));
  // Clears what the first run may have left; otherwise the last check could see an old file and
  // not tell whether the second run created one.
  std::filesystem::remove(stage.work() / "SurvDataFile.BIN");
  r = stage.Parse("TriskC", "MSXMLParsingSurvey", "SURVEY\\SURVEY.XML");
  // Compares the leading digit alone, which leaves the wording of the message free.
  EXPECT_EQ(r.status.substr(0, 1), "2");
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "SurvDataFile.BIN"));  // created only after the DTD tests
}

}  // namespace
}  // namespace varnel::survey
