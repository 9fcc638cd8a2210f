// The INDEX_D checker through real plug-in loads: clean files, the empty-value and
// whole-file codes, the version rule, work mode and the index-data records.
#include <gtest/gtest.h>

#include <functional>

#include "../../index_common/tests/index_fixtures.h"

namespace varnel::design {
namespace {

using indexfile::testing::Finding;
using indexfile::testing::Findings;
using indexfile::testing::IndexDDocument;
using indexfile::testing::IndexStage;
using indexfile::testing::IndexXml;

// The edition code goes into the staged version file, while the DTD and guideline go into the
// document. The fields of one constant have to agree, or a clean document would no longer be
// clean.
struct Edition {
  const char* plugin;
  const char* edition;
  const char* dtd;
  const char* guideline;
};
constexpr Edition kB = {"MaltoB", "H3103", "INDE_D05.DTD", "土木201903-01"};
constexpr Edition kC = {"MaltoC", "R0203", "INDE_D06.DTD", "土木202003-01"};
// MaltoD serves four editions here. The last three share one DTD, so the edition code and the
// guideline are all that separates them.
constexpr Edition kD0403 = {"MaltoD", "R0403", "INDE_D07.DTD", "土木202203-01"};
constexpr Edition kD0503 = {"MaltoD", "R0503", "INDE_D08.DTD", "土木202303-01"};
constexpr Edition kD0603 = {"MaltoD", "R0603", "INDE_D08.DTD", "土木202403-01"};
constexpr Edition kD0802 = {"MaltoD", "R0802", "INDE_D08.DTD", "土木202602-01"};

// Gives one line per row: index, name, code, then data and error text in brackets. No rows give an
// empty string, which the clean-file test compares against.
std::string Dump(const std::vector<shared::ErrDataRow>& rows) {
  std::string t;
  for (const auto& r : rows)
    t += std::to_string(static_cast<int>(r.idx)) + " " + r.name + " " + std::to_string(r.err) + " [" + r.data + "] [" +
         r.errStr + "]\n";
  return t;
}

struct Outcome {
  // Joins the parse status and its error text, so an empty string means that both were empty.
  std::string status;
  std::vector<shared::ErrDataRow> rows;
};
// Builds a new stage on each call, so no rows carry over between cases. The version file and the
// optional environment text are written before the parse that depends on them.
Outcome Check(const Edition& e, const IndexXml& x, const std::string& kankyo = {}) {
  IndexStage stage;
  stage.WriteVersionKanri({{"INDEX_D.XML", e.edition}});
  if (!kankyo.empty()) stage.WriteKankyo(kankyo);
  stage.Stage("INDEX_D.XML", x);
  const auto r = stage.Parse(e.plugin, "MSXMLParsingIndexD", "INDEX_D.XML");
  return {r.status + r.errors, stage.Rows()};
}

TEST(IndexDExport, CleanFileOfEveryEditionPasses) {
  for (const auto& e : {kB, kC, kD0403, kD0503, kD0603, kD0802}) {
    SCOPED_TRACE(e.edition);
    const Outcome r = Check(e, IndexDDocument(e.dtd, e.guideline));
    EXPECT_EQ(r.status, "");
    EXPECT_EQ(Dump(r.rows), "");
  }
}

// The change is applied to a clean document of the edition. An empty expected list states that the
// edition accepts the changed document.
struct WholeFileCase {
  const char* what;
  Edition edition;
  std::function<void(IndexXml&)> change;
  std::vector<Finding> expected;
};

// DropGeo and DropPlane each remove one of the two ways of giving the facility's position, so that
// the cases can test the other alone.
void DropGeo(IndexXml& x) { x.Erase("<緯度経度>", "</緯度経度>"); }
void DropPlane(IndexXml& x) { x.Erase("<平面直角座標>", "</平面直角座標>"); }
// Sets code, zone and coordinates to "0" and leaves name and datum to the caller. That way one
// helper builds both the accepted combination, "なし" with "99", and the refused one, "護岸" with
// "00".
void NoFacility(IndexXml& x, const char* name, const char* datum) {
  DropGeo(x);
  x.Set("施設名称", name);
  x.Set("施設コード", "0");
  x.Set("測地系", datum, 2);
  x.Set("施設情報平面直角座標系番号", "0");
  x.Set("施設情報平面直角座標X座標", "0");
  x.Set("施設情報平面直角座標Y座標", "0");
}

// Expected findings are compared as a list, so their order and repeats count: a point outside
// Japan gives 550 twice. Several cases apply the same change to two editions to pin down where
// they differ. An empty 測地系, for example, yields nothing in MaltoB and code 1 in MaltoD.
const WholeFileCase kCases[] = {
    {"empty registry number and contractor code", kD0403,
     [](IndexXml& x) { x.Set("業務実績システム登録番号", ""); x.Set("受注者コード", ""); },
     {{"業務実績システム登録番号", 280}, {"受注者コード", 200}}},
    {"river code without bank code", kB, [](IndexXml& x) { x.Set("左右岸上下線コード", ""); },
     {{"左右岸上下線コード", 365}}},
    {"MaltoB passes over an empty 測地系", kB, [](IndexXml& x) { x.Set("測地系", ""); }, {}},
    {"MaltoD requires it", kD0403, [](IndexXml& x) { x.Set("測地系", ""); }, {{"測地系", 1}}},
    {"register folder without its Japanese name", kC,
     [](IndexXml& x) { x.Set("台帳オリジナルファイルフォルダ日本語名", ""); },
     {{"台帳オリジナルファイルフォルダ日本語名", 117}}},
    {"register Japanese name without its folder", kC,
     [](IndexXml& x) { x.Set("台帳オリジナルファイルフォルダ名", ""); },
     {{"台帳オリジナルファイルフォルダ名", 118}}},
    {"MaltoD: geographic part alone is incomplete", kD0403, DropPlane, {{"施設情報", 470}}},
    {"MaltoB: geographic part alone is complete", kB, DropPlane, {}},
    {"facility latitude and longitude outside the box", kB,
     [](IndexXml& x) { DropPlane(x); x.Set("施設情報緯度", "354300"); x.Set("施設情報経度", "1394300"); },
     {{"施設情報緯度", 480}, {"施設情報経度", 490}}},
    {"MaltoD: converted point outside the box", kD0403,
     [](IndexXml& x) { x.Set("施設情報平面直角座標X座標", "-30000"); x.Set("施設情報平面直角座標Y座標", "-1000"); },
     {{"施設情報平面直角座標X座標", 500}, {"施設情報平面直角座標Y座標", 510}}},
    {"MaltoD: converted point outside Japan", kD0403,
     [](IndexXml& x) { x.Set("施設情報平面直角座標X座標", "-3000000"); x.Set("施設情報平面直角座標Y座標", "3000000"); },
     {{"施設情報平面直角座標X座標", 500}, {"施設情報平面直角座標Y座標", 510}, {"平面直角座標", 550}, {"平面直角座標", 550}}},
    {"MaltoD: datum 00 is not converted", kD0403,
     [](IndexXml& x) { DropGeo(x); x.Set("測地系", "00", 2); x.Set("施設情報平面直角座標X座標", "-30000"); }, {}},
    {"MaltoD: X not a number is not converted", kD0403,
     [](IndexXml& x) { x.Set("施設情報平面直角座標X座標", "abc"); x.Set("施設情報緯度", "354300"); }, {}},
    {"no facility declared properly", kD0403, [](IndexXml& x) { NoFacility(x, "なし", "99"); }, {}},
    {"no facility with other values", kD0403, [](IndexXml& x) { NoFacility(x, "護岸", "00"); },
     {{"施設名称", 540}, {"測地系", 541}}},
    {"address name not the code's municipality", kC, [](IndexXml& x) { x.Set("住所", "東京都港区芝"); },
     {{"住所情報", 530}}},
    // 松本市 (20202) has no row in the boundary table: its group is not judged, neither
    // against the empty values before any row nor against the municipality before it.
    {"a code without a boundary row", kC, [](IndexXml& x) { x.Set("住所コード", "20202"); x.Set("住所", "長野県松本市"); },
     {}},
    {"a code without a boundary row after one with a row", kD0403,
     [](IndexXml& x) {
       // Placed before the start date so that this group follows the document's own address group,
       // whose code does have a row.
       x.InsertBefore("<履行期間-着手>", {"<住所情報>", "<住所コード>20202</住所コード>", "<住所>長野県松本市</住所>",
                                         "</住所情報>"});
     },
     {}},
    {"box apart from the municipality", kC,
     [](IndexXml& x) {
       // The box moves as a whole, to the span from 1392700 to 1392800.
       x.Set("西側境界座標経度", "1392700"); x.Set("東側境界座標経度", "1392800");
       // The facility moves along with it. 1392750 lies between the new edges, so the address
       // finding 531 is the only one expected.
       x.Set("施設情報経度", "1392750"); x.Set("施設情報平面直角座標Y座標", "-90000");
     },
     {{"住所情報", 531}}},
    {"R0503: CORV and BIMCIM targets", kD0503,
     [](IndexXml& x) { x.Set("CORV対象", "1"); x.Set("BIMCIM対象", "2"); },
     {{"CORVフォルダ名", 161}, {"BIMCIMフォルダ名", 563}}},
    {"R0603: target absent", kD0603,
     [](IndexXml& x) { x.Erase("<CORV対象>", "<CORV対象>"); x.Set("BIMCIMフォルダ名", "BIM"); },
     {{"BIMCIMフォルダ名", 162}, {"CORV対象", 560}}},
    {"R0802: folder name given against target 2, BIMCIM target wrong", kD0802,
     [](IndexXml& x) { x.InsertBefore("<BIMCIM対象>", {"<CORVフォルダ名>CORV</CORVフォルダ名>"}); x.Set("BIMCIM対象", "0"); },
     {{"BIMCIM対象", 561}, {"CORVフォルダ名", 562}}},
};

// Findings belong in the rows and not in the status, so the status must stay empty even for cases
// that expect codes.
TEST(IndexDExport, EmptyValueAndWholeFileChecksYieldTheirCodes) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, because the change alters the document in place.
    IndexXml x = IndexDDocument(c.edition.dtd, c.edition.guideline);
    c.change(x);
    const Outcome r = Check(c.edition, x);
    EXPECT_EQ(r.status, "");
    // The comparison covers names and codes only. The dump adds index, data and error text when it
    // fails.
    EXPECT_EQ(Findings(r.rows), c.expected) << Dump(r.rows);
  }
}

// The document itself is clean; the finding comes from the version and date in the environment
// text, which the other tests leave out.
TEST(IndexDExport, TecrisVersionRuleReportsThreeElementsBeforeTheStartDate) {
  IndexXml x = IndexDDocument("INDE_D05.DTD", "土木201903-01");
  const Outcome r = Check(kB, x, "[TECRIS]\r\nVER=6.0\r\nDATE=2022-04-01\r\n");
  // An assertion, because the next line reads the first row and needs it to exist. The expected
  // index there is 14 - 3 = 11.
  ASSERT_EQ(Findings(r.rows), (std::vector<Finding>{{"業務実績システムバージョン番号", 999}})) << Dump(r.rows);
  EXPECT_EQ(r.rows[0].idx, 14 - 3);  // 履行期間-着手 is the 14th element
}

TEST(IndexDExport, LaterMediumIsRecordedThroughCp932AndNotChecked) {
  // One stage serves both parses, unlike in Check, so the second medium is added to what the first
  // one left behind.
  IndexStage stage;
  stage.WriteVersionKanri({{"INDEX_D.XML", "R0403"}});
  IndexXml x = IndexDDocument("INDE_D07.DTD", "土木202203-01");
  stage.Stage("INDEX_D.XML", x);
  ASSERT_EQ(stage.Parse("MaltoD", "MSXMLParsingIndexD", "INDEX_D.XML").status, "");
  x.Set("メディア番号", "2");
  x.Set("業務名称", "設計&#xE9;");  // a character without a CP932 form arrives as "?"
  // Emptied for the second medium only. Its code 200 must be the one finding in the rows at the
  // end.
  x.Set("受注者コード", "");
  stage.Stage("INDEX_D.XML", x);
  // The last argument is the medium number and agrees with the メディア番号 set above.
  ASSERT_EQ(stage.Parse("MaltoD", "MSXMLParsingIndexD", "INDEX_D.XML", 2).status, "");
  EXPECT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{"受注者コード", 200}}));
  // Starts false, so a missing 業務名称 record fails the test too. Each matching record overwrites the
  // flag, which lets the last one decide, after any record from the first medium.
  bool seen = false;
  for (const auto& e : stage.IdxData("WorkIdxData.BIN"))
    if (e.name == "業務名称") seen = e.value == "設計?";
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace varnel::design
