// The value rules of SURVEY.XML in every plug-in, and the element positions of its rows.
#include <gtest/gtest.h>

#include <array>

#include "survey/survey_checker.h"
#include "survey/survey_rules.h"

namespace varnel::survey {
namespace {

// Case::codes is read with the index of this array, so a plug-in added or moved here needs the
// same change in every row of the table.
const std::array<const SurveyTraits*, 4> kPlugins = {&kTriskA, &kTriskB, &kTriskC, &kTriskD};

// One value in a state; the code it gets in TriskA, TriskB, TriskC, TriskD.
// Rows name the state they need; what a row leaves out is empty.
struct Case {
  std::string name, value;
  std::array<int, 4> codes;
  // The empty initializers let the short rows stop after the codes and the named rows skip
  // members. An empty kind, sub-kind or tag is thus the state of a check made before those
  // elements were read.
  std::string kind{}, subKind{}, tag{};  // current survey kind, sub-kind, edition tag
  // Holds the edges read earlier in the same area; the east rules compare with the west edge and
  // the south rules with the north edge.
  TBasyoKizyun boundary{};
  std::vector<std::string> areas{};
};

TEST(SurveyValueRules, CodesPerPlugin) {
  // CheckSurveyValue returns -1 when it has no code to report.
  constexpr int P = -1;
  // Some rows hold limits that are easy to lose. An east edge of 1394000 fails against west
  // 1394500 but passes against 1396000, which is itself refused with 400. Plane edges allow a tiny
  // shortfall: 0.00003 passes, 0.0005 gives 220. A sub-kind may end in one digit from 1, so 現地測量2
  // passes while 0 and 12 fail. Area numbers compare by value, so 2 finds 02, yet 123 is refused
  // even when an area has that number.
  const std::vector<Case> cases = {
      {"適用要領基準", "土木200812-01", {P, P, P, P}},
      {"適用要領基準", "土木202003-01", {370, P, P, P}},
      {"適用要領基準", "土木202512-01", {370, 370, P, P}},
      {"適用要領基準", "土木202512-1", {370, 370, 370, 370}},
      {"助言番号", "R01K1234", {P, P, P, P}},
      {"助言番号", "99999999", {P, P, P, P}},
      {"助言番号", "R00A1234", {390, 390, 390, 390}},
      {"助言番号", "R01L1234", {390, 390, 390, 390}},
      {"助言番号", "R01a1234", {390, 390, 390, 390}},
      {"助言番号", "R01A123", {390, 390, 390, 390}},
      {"第三者機関成果検定の有無", "2", {450, 450, 450, 450}},
      {"基準点測量成果格納用フォルダ名", "kiten", {100, 100, 100, 100}},
      {"その他の応用測量成果格納用フォルダ名", "OTHRSOYO", {P, P, P, P}},
      {"三次元点群測量成果格納用フォルダ名", "SGT", {P, 165, 165, 165}},
      {"ドキュメント格納用フォルダ名", "DOCS", {160, 160, 160, 160}},
      {"測量区域番号", "00", {180, 180, 180, 180}},
      {"西側境界座標経度", "99999999", {P, P, P, P}},
      {"西側境界座標経度", "1396000", {400, 400, 400, 400}},
      {"西側境界座標経度", "1000000", {190, 190, 190, 190}},
      {.name = "東側境界座標経度", .value = "1394000", .codes = {200, 200, 200, 200}, .boundary = {.WestKeido = "1394500"}},
      {.name = "東側境界座標経度", .value = "1394000", .codes = {P, P, P, P}, .boundary = {.WestKeido = "99999999"}},
      {.name = "東側境界座標経度", .value = "1394000", .codes = {P, P, P, P}, .boundary = {.WestKeido = "1396000"}},
      {.name = "南側境界座標緯度", .value = "354300", .codes = {210, 210, 210, 210}, .boundary = {.NothIdo = "354200"}},
      {"平面直角座標系", "01", {P, P, P, P}},
      {"平面直角座標系", "0", {240, 240, 240, 240}},
      {"平面直角座標系", "20", {240, 240, 240, 240}},
      {"西側境界平面直角座標", "123456789012", {360, 360, 360, 360}},
      {.name = "東側境界平面直角座標", .value = "-1200.00004", .codes = {P, P, P, P}, .boundary = {.WestZahyo = "-1200.00001"}},
      {.name = "東側境界平面直角座標", .value = "-1200.0006", .codes = {220, 220, 220, 220},
        .boundary = {.WestZahyo = "-1200.0001"}},
      {.name = "南側境界平面直角座標", .value = "-100.5", .codes = {230, 230, 230, 230}, .boundary = {.NothZahyo = "-200"}},
      {"測量区分", "三次元点群測量", {170, P, P, P}},
      {"測量区分", "測量", {170, 170, 170, 170}},
      {"測量細区分", "現地測量", {P, P, P, P}, "地形測量及び写真測量"},
      {"測量細区分", "現地測量2", {P, P, P, P}, "地形測量及び写真測量"},
      {"測量細区分", "現地測量0", {250, 250, 250, 250}, "地形測量及び写真測量"},
      {"測量細区分", "現地測量12", {250, 250, 250, 250}, "地形測量及び写真測量"},
      {"測量細区分", "現地測量", {250, 250, 250, 250}, "基準点測量"},
      {"測量細区分", "航空レーザ測量", {P, P, 250, 250}, "地形測量及び写真測量"},
      {"測量細区分", "地上レーザ点群測量", {250, P, 250, 250}, "三次元点群測量"},
      {"測量細区分", "UAVレーザ測量", {250, 250, P, P}, "三次元点群測量"},
      {"測量細区分", "空中三角測量", {P, 250, 250, 250}, "地形測量及び写真測量", "", "H2012"},
      {"測量細区分", "空中三角測量", {250, 250, 250, 250}, "地形測量及び写真測量", "", "H3003"},
      {"測量細区分", "同時調整", {250, P, P, P}, "地形測量及び写真測量", "", "H2803"},
      {"測量細区分", "同時調整", {P, P, P, P}, "地形測量及び写真測量", "", "H3003"},
      {"測量記録フォルダパス名", "SURVEY/ROSEN/WORK/RCYUSN_A", {P, P, P, P}, "路線測量", "中心線測量3"},
      {"測量記録フォルダパス名", "SURVEY/ROSEN/WORK/RCYUSN_", {260, 260, 260, 260}, "路線測量", "中心線測量3"},
      {"測量記録フォルダパス名", "  ", {P, P, P, P}, "測量", ""},
      {"測量記録フォルダパス名", "SURVEY/SGTN/WORK/TLS_1", {260, 260, P, P}, "三次元点群測量", "地上レーザ測量"},
      {"測量記録フォルダパス名", "SURVEY/SGTN/WORK/TLS_1", {260, P, 260, 260}, "三次元点群測量", "地上レーザ点群測量"},
      {"測量成果フォルダパス名", "SURVEY/KITEN/DATA/KTN_1", {P, P, P, P}, "基準点測量", "基準点測量"},
      {"測量成果フォルダパス名", "SURVEY/CHIKEI/DATA/TSGPS_1", {260, 260, 260, 260}, "地形測量及び写真測量", "現地測量"},
      {"測量成果フォルダパス名", "SURVEY/CHIKEI/DATA", {P, P, P, P}, "地形測量及び写真測量", "現地測量"},
      {"その他データフォルダパス名", "SURVEY/YOUCHI/OTHRS", {P, P, P, P}, "用地測量"},
      {"その他データフォルダパス名", "SURVEY/YOUCHI/OTHRS", {260, 260, 260, 260}, "河川測量"},
      {"等級", "12", {P, P, P, P}, "水準測量"},
      {"等級", "10", {290, 290, 290, 290}, "水準測量"},
      {"等級", "10", {P, P, P, P}, "基準点測量"},
      {"等級", "12", {290, 290, 290, 290}, "路線測量"},
      {"等級", "99", {P, P, P, P}, "路線測量"},
      {.name = "測量区域No", .value = "2", .codes = {P, P, P, P}, .areas = {"01", "02"}},
      {.name = "測量区域No", .value = "123", .codes = {270, 270, 270, 270}, .areas = {"123"}},
      {.name = "測量区域No", .value = "3", .codes = {270, 270, 270, 270}, .areas = {"A", "3"}},
      {"画像種別", "3", {305, 305, 305, 305}},
      {"新規修正区分", "4", {310, 310, 310, 310}},
      {"点数", "12.5", {330, 330, 330, 330}},
      {"測量区域名", "どこでも", {P, P, P, P}},
  };
  for (const Case& c : cases) {
    for (std::size_t p = 0; p < kPlugins.size(); ++p) {
      // A new state for each row and plug-in, because a check can change it: an accepted guideline
      // sets the edition tag, which would then decide the sub-kinds of later rows. The callbacks
      // stay unset here; the file names that report through them have their own test below.
      SurveyRuleState s(*kPlugins[p]);
      s.surveyKind = c.kind;
      s.subKind = c.subKind;
      s.editionTag = c.tag;
      s.boundary = c.boundary;
      s.areaNumbers = c.areas;
      EXPECT_EQ(CheckSurveyValue(s, c.name, c.value), c.codes[p])
          << kPlugins[p]->plugin << " " << c.name << "=" << c.value;
    }
  }
}

// The tag steers later sub-kind checks, so a refused guideline must not disturb it. In TriskA, for
// instance, 空中三角測量 passes under H2012 and gives 250 under H3003.
TEST(SurveyValueRules, GuidelineSetsTheEditionTagOnlyWhenAccepted) {
  SurveyRuleState s(kTriskB);
  EXPECT_TRUE(IsSurveyGuideline(s, "土木201803-01"));
  EXPECT_EQ(s.editionTag, "H3003");
  // TriskB refuses this later guideline, and the tag from the accepted one above has to survive
  // the call.
  EXPECT_FALSE(IsSurveyGuideline(s, "土木202403-01"));
  EXPECT_EQ(s.editionTag, "H3003");
}

// The product-description and certificate files: the duplicate is returned, a bad name is a row
// of the rule's own (before any returned code), a good name a work-file record.
TEST(SurveyValueRules, ProductDescriptionAndCertificateFiles) {
  // The defaulted comparison lets the whole list be checked at once, including the order in which
  // the rows were written.
  struct Own {
    std::string name, value;
    int code;
    bool operator==(const Own&) const = default;
  };
  SurveyRuleState s(kTriskD);
  std::vector<Own> own;
  std::vector<shared::SurvNameRecord> productDocs, certificates;
  // The name and value arrive as views, so they are copied into strings before being kept beyond
  // the call.
  s.appendOwn = [&](std::string_view n, std::string_view v, int code) { own.push_back({std::string(n), std::string(v), code}); };
  s.productDocFound = [&](const shared::SurvNameRecord& r) { productDocs.push_back(r); };
  s.certificateFound = [&](const shared::SurvNameRecord& r) { certificates.push_back(r); };
  // A medium other than 1 shows that the records take the number from the state and not from a
  // fixed value.
  s.mediaNo = 2;
  // The index must be set before each call, since the rule reads it from the state when it writes
  // a record. The calls share one state on purpose: duplicates are found against the names checked
  // earlier.
  const auto check = [&](const char* name, const char* value, int index) {
    s.elementIndex = index;
    return CheckSurveyValue(s, name, value);
  };
  // The order of these five calls matters. The second call repeats the first and returns 420.
  // SPECP000.PDF and specp002.pdf return -1, as their fault goes out through appendOwn. The last
  // call does both: specp001.pdf equals the first name when case is ignored, so it returns 420,
  // and its lower case also makes it a 430 row.
  EXPECT_EQ(check("製品仕様書ファイル名", "SPECP001.PDF", 4), -1);
  EXPECT_EQ(check("製品仕様書ファイル名", "SPECP001.PDF", 5), 420);
  EXPECT_EQ(check("製品仕様書ファイル名", "SPECP000.PDF", 6), -1);
  EXPECT_EQ(check("製品仕様書ファイル名", "specp002.pdf", 7), -1);
  EXPECT_EQ(check("製品仕様書ファイル名", "specp001.pdf", 8), 420);
  // Stops the test here if the count is wrong, because the next lines read the second element.
  // That element is the duplicate from index 5: being repeated does not keep a well-formed name
  // out of the work file.
  ASSERT_EQ(productDocs.size(), 2u);
  EXPECT_EQ(productDocs[1].mno, 2);
  EXPECT_EQ(productDocs[1].idx, 5);
  EXPECT_EQ(productDocs[1].fileName, "SPECP001.PDF");
  EXPECT_EQ(own, (std::vector<Own>{{"製品仕様書ファイル名", "SPECP000.PDF", 430},
                                    {"製品仕様書ファイル名", "specp002.pdf", 430},
                                    {"製品仕様書ファイル名", "specp001.pdf", 430}}));

  // Leaves the three product-file rows behind, so the count at the end covers the certificate
  // names alone.
  own.clear();
  // DOC/KOTJ2001.PDF and SURVEY/KITEN/OTHRS/KOTJ2001.PDF share a file name and both pass, so
  // duplicates are judged on the whole path.
  for (const char* name : {"SURVEY/OTHRSOYO/OTHRS/OOTJ2001.TXT", "DOC/KOTJ2001.PDF", "SURVEY/SGTN/OTHRS/ZOTJ2001.PDF",
                           "SURVEY/KITEN/OTHRS/KOTJ2001.PDF"})
    EXPECT_EQ(check("測量成果検定証明書等のファイル名", name, 9), -1) << name;
  EXPECT_EQ(check("測量成果検定証明書等のファイル名", "SURVEY/KITEN/OTHRS/KOTJ2001.PDF", 10), 460);
  // One fault each: a serial that is too short, a lower-case extension, and a folder DATA where
  // OTHRS belongs. As with the product files, the call returns -1 and the fault is a row of its
  // own.
  for (const char* name : {"SURVEY/OTHRSOYO/OTHRS/OOTJ5.PDF", "SURVEY/KITEN/OTHRS/KOTJ2002.pdf",
                           "SURVEY/KITEN/DATA/KOTJ2001.PDF"})
    EXPECT_EQ(check("測量成果検定証明書等のファイル名", name, 11), -1) << name;
  // Four good names and the repeated one make five records; the three bad names appear among the
  // rows and not here.
  EXPECT_EQ(certificates.size(), 5u);
  EXPECT_EQ(own.size(), 3u);
  // TriskA knows no SGTN: the name has no folder text it tests.
  EXPECT_TRUE(IsCertificateFileName(kTriskA, "SURVEY/SGTN/OTHRS/KOTJ2001.TXT"));
  // TriskB does know the SGTN folder and tests the name against it, so the same text is refused.
  EXPECT_FALSE(IsCertificateFileName(kTriskB, "SURVEY/SGTN/OTHRS/KOTJ2001.TXT"));
}

// Positions are computed from the counts of areas and surveys and the element's name, with no XML
// read. These are the numbers the parse tests expect in their rows.
TEST(SurveyElementPositions, HeadAreasAndSurveysByPlugin) {
  struct Position {
    const SurveyTraits* plugin;
    // Counts up to and including the current block: 2 areas and 1 survey means inside the first
    // survey, after two areas.
    int areas, surveys;
    std::string name;
    int position;
  };
  // In TriskD the second survey starts at 11 + 2 x 11 + 15 + 1 = 49. Elements after the surveys
  // count on from the last one: 11 + 22 + 30 + 3 = 66 for 受注者説明文. With no survey the formula steps
  // back by one block, so 等級 gives 11 + 11 - 15 + 7 = 14. A name without a position gives 0, as
  // the point-cloud folder does in TriskA.
  const std::vector<Position> cases = {
      {&kTriskD, 1, 0, "適用要領基準", 1},
      {&kTriskD, 1, 0, "ドキュメント格納用フォルダ名", 11},
      {&kTriskA, 1, 0, "ドキュメント格納用フォルダ名", 10},
      {&kTriskA, 1, 0, "三次元点群測量成果格納用フォルダ名", 0},
      {&kTriskD, 1, 0, "東側境界座標経度", 15},
      {&kTriskD, 2, 0, "測量区域番号", 23},  // the second area's first element
      {&kTriskD, 2, 0, "西側境界座標経度", 25},
      {&kTriskA, 2, 0, "測量区域番号", 22},
      {&kTriskD, 2, 1, "測量区分", 34},
      {&kTriskD, 2, 2, "測量区分", 49},
      {&kTriskD, 2, 2, "受注者説明文", 66},
      {&kTriskC, 2, 2, "受注者説明文", 65},
      {&kTriskD, 1, 0, "等級", 14},  // 11 x K + 3 without a survey
      {&kTriskD, 1, 1, "製品仕様書ファイル名", 0},
      {&kTriskD, 1, 1, "場所情報", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SurveyElementPosition(*c.plugin, c.areas, c.surveys, c.name), c.position)
        << c.plugin->plugin << " " << c.name << " K=" << c.areas << " M=" << c.surveys;
}

}  // namespace
}  // namespace varnel::survey
