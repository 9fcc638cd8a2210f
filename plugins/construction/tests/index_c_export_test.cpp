// The INDEX_C checker through real plug-in loads: clean files, master and work mode,
// the index-data records, the whole-file checks and the statuses.
#include <gtest/gtest.h>

#include <functional>

#include "../../index_common/tests/index_fixtures.h"

namespace varnel::construction {
namespace {

using indexfile::testing::Finding;
using indexfile::testing::Findings;
using indexfile::testing::IndexCDocument;
using indexfile::testing::IndexStage;
using indexfile::testing::IndexXml;

// The plug-in is loaded by name, the edition goes into the version record, and the DTD and
// guideline go into the document. Plug-in and edition are separate because one plug-in serves
// several: FenraD appears with five.
struct Edition {
  const char* plugin;
  const char* edition;  // recorded for INDEX_C.XML
  const char* dtd;
  const char* guideline;
};
constexpr Edition kEditions[] = {
    {"FenraB", "H2209", "INDE_C05.DTD", "土木201009-01"}, {"FenraC", "H3103", "INDE_C06.DTD", "土木201903-01"},
    {"FenraD", "R0203", "INDE_C07.DTD", "土木202003-01"}, {"FenraD", "R0303", "INDE_C07.DTD", "土木202103-01"},
    {"FenraD", "R0403", "INDE_C08.DTD", "土木202203-01"}, {"FenraD", "R0503", "INDE_C09.DTD", "土木202303-01"},
    {"FenraD", "R0802", "INDE_C09.DTD", "土木202602-01"},
};

// Gives one line for each row and an empty text for no rows, so a comparison with "" both proves
// that nothing was found and prints whatever was.
std::string Dump(const std::vector<shared::ErrDataRow>& rows) {
  std::string t;
  for (const auto& r : rows)
    t += std::to_string(static_cast<int>(r.idx)) + " " + r.name + " " + std::to_string(r.err) + " [" + r.data + "] [" +
         r.errStr + "]\n";
  return t;
}

TEST(IndexCExport, CleanFileOfEveryEditionPassesAndBecomesTheMaster) {
  for (const auto& e : kEditions) {
    SCOPED_TRACE(e.edition);
    IndexStage stage;
    stage.WriteVersionKanri({{"INDEX_C.XML", e.edition}});
    // A string of one zero byte needs the count constructor; the literal "\0" would convert to an
    // empty string.
    stage.WriteKresta(std::string(1, '\0'));
    stage.Stage("INDEX_C.XML", IndexCDocument(e.dtd, e.guideline));
    const auto r = stage.Parse(e.plugin, "MSXMLParsingIndexC", "INDEX_C.XML");
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Dump(stage.Rows()), "");
    // Rows and status would also be empty if nothing had been recorded, so the master data is
    // looked at separately.
    EXPECT_FALSE(stage.IdxData("MasterIdxData.BIN").empty());
  }
}

struct WholeFileCase {
  const char* what;
  Edition edition;
  std::function<void(IndexXml&)> change;
  // Compared as a whole vector, so the order of the rows and repeated findings count too.
  std::vector<Finding> expected;
};

// These four match rows of kEditions, whose unchanged documents must pass without a finding. What
// a case reports therefore comes from its own change.
const Edition kC = {"FenraC", "H3103", "INDE_C06.DTD", "土木201903-01"};
const Edition kD0303 = {"FenraD", "R0303", "INDE_C07.DTD", "土木202103-01"};
const Edition kD0403 = {"FenraD", "R0403", "INDE_C08.DTD", "土木202203-01"};
const Edition kD0503 = {"FenraD", "R0503", "INDE_C09.DTD", "土木202303-01"};

// Leaves the facility its plane coordinates alone. DropPlane does the reverse, and the R0403 cases
// show the difference: the plane part alone is complete, the geographic part alone gives 490.
void DropGeo(IndexXml& x) { x.Erase("<緯度経度>", "</緯度経度>"); }
void DropPlane(IndexXml& x) { x.Erase("<平面直角座標>", "</平面直角座標>"); }

// Findings are listed in the order of their rows. In the CORV and BIMCIM case both rows with code
// 2 come before 181 and 182, and the point outside Japan expects 560 twice under the same name.
const WholeFileCase kWholeFileCases[] = {
    {"river code without bank code", kD0303, [](IndexXml& x) { x.Set("左右岸上下線コード", ""); },
     {{"左右岸上下線コード", 335}}},
    {"empty registry number", kD0303, [](IndexXml& x) { x.Set("工事実績システム登録番号", ""); },
     {{"工事実績システム登録番号", 440}}},
    {"register group with text requires its S rows", kD0303,
     [](IndexXml& x) { x.Set("台帳オリジナルファイルフォルダ日本語名", ""); },
     {{"台帳オリジナルファイルフォルダ日本語名", 1}}},
    {"facility without position", kC, [](IndexXml& x) { DropGeo(x); DropPlane(x); }, {{"施設情報", 490}}},
    {"facility with part of the plane part", kC, [](IndexXml& x) { x.Set("施設情報平面直角座標Y座標", ""); },
     {{"施設情報", 490}}},
    {"latitude outside the box", kC, [](IndexXml& x) { x.Set("施設情報緯度", "354300"); }, {{"施設情報緯度", 500}}},
    {"longitude outside the box", kC, [](IndexXml& x) { x.Set("施設情報経度", "1394700"); }, {{"施設情報経度", 510}}},
    {"converted plane point outside the box", kC,
     [](IndexXml& x) { DropGeo(x); x.Set("施設情報平面直角座標X座標", "-30000"); x.Set("施設情報平面直角座標Y座標", "-1000"); },
     {{"施設情報平面直角座標X座標", 520}, {"施設情報平面直角座標Y座標", 530}}},
    {"datum 00 is not converted", kC,
     [](IndexXml& x) { DropGeo(x); x.Set("測地系", "00", 2); x.Set("施設情報平面直角座標X座標", "-30000"); },
     {}},
    {"plane coordinates that are not numbers", kC,
     [](IndexXml& x) { DropGeo(x); x.Set("施設情報平面直角座標X座標", "北"); },
     {{"施設情報平面直角座標X座標", 2}}},
    {"R0403: plane part alone is complete", kD0403, [](IndexXml& x) { DropGeo(x); }, {}},
    {"R0403: geographic part alone is incomplete", kD0403, [](IndexXml& x) { DropPlane(x); }, {{"施設情報", 490}}},
    {"R0403: converted point outside Japan", kD0403,
     [](IndexXml& x) { x.Set("施設情報平面直角座標X座標", "-3000000"); x.Set("施設情報平面直角座標Y座標", "3000000"); },
     {{"施設情報平面直角座標X座標", 520}, {"施設情報平面直角座標Y座標", 530}, {"平面直角座標", 560}, {"平面直角座標", 560}}},
    {"R0303: address name not the code's municipality", kD0303, [](IndexXml& x) { x.Set("住所", "東京都港区芝"); },
     {{"住所情報", 550}}},
    {"R0303: address name 管内 matches", kD0303, [](IndexXml& x) { x.Set("住所", "関東地方整備局管内"); }, {}},
    // 松本市 (20202) has no row in the boundary table: its group is not judged, neither
    // against the empty values before any row nor against the municipality before it.
    {"R0303: a code without a boundary row", kD0303,
     [](IndexXml& x) { x.Set("住所コード", "20202"); x.Set("住所", "長野県松本市"); }, {}},
    {"R0303: a code without a boundary row after one with a row", kD0303,
     [](IndexXml& x) {
       // Inserted as a further address group, so the document's own one, whose code has a boundary
       // row, stays in place before it.
       x.InsertBefore("<工期開始日>", {"<住所情報>", "<住所コード>20202</住所コード>", "<住所>長野県松本市</住所>",
                                      "</住所情報>"});
     },
     {}},
    {"R0303: the group after it is judged again", kD0303,
     [](IndexXml& x) {
       // The third group shows that skipping 20202 does not carry over: 13102 is the code of 中央区
       // while the name says 港区, so 550 is due once.
       x.InsertBefore("<工期開始日>", {"<住所情報>", "<住所コード>20202</住所コード>", "<住所>長野県松本市</住所>",
                                      "</住所情報>", "<住所情報>", "<住所コード>13102</住所コード>",
                                      "<住所>東京都港区芝</住所>", "</住所情報>"});
     },
     {{"住所情報", 550}}},
    {"R0303: box apart from the municipality", kD0303,
     [](IndexXml& x) {
       // The facility moves along with the box: its longitude 1392750 lies between the new edges
       // 1392700 and 1392800. No 510 is due, and 551 for the address is the sole finding.
       x.Set("西側境界座標経度", "1392700"); x.Set("東側境界座標経度", "1392800");
       x.Set("施設情報経度", "1392750"); x.Set("施設情報平面直角座標Y座標", "-90000");
     },
     {{"住所情報", 551}}},
    {"R0503: CORV and BIMCIM declarations", kD0503,
     [](IndexXml& x) { x.Set("CORV対象", "1"); x.Set("BIMCIMフォルダ名", "bimcim"); x.InsertBefore("<BIMCIM対象>", {"<CORVフォルダ名>corv</CORVフォルダ名>"}); },
     {{"CORVフォルダ名", 2}, {"BIMCIMフォルダ名", 2}, {"CORVフォルダ名", 181}, {"BIMCIMフォルダ名", 182}}},
    {"R0503: folder names given against target 2, targets absent", kD0503,
     [](IndexXml& x) { x.InsertBefore("<BIMCIM対象>", {"<CORVフォルダ名>CORV</CORVフォルダ名>"}); x.Set("BIMCIM対象", "3"); },
     {{"BIMCIM対象", 571}, {"CORVフォルダ名", 572}}},
};

TEST(IndexCExport, WholeFileChecksYieldTheirCodes) {
  for (const auto& c : kWholeFileCases) {
    SCOPED_TRACE(c.what);
    IndexStage stage;
    // Without a matching record here the case would not run under its intended edition, as the
    // plug-in name alone does not settle it for FenraD.
    stage.WriteVersionKanri({{"INDEX_C.XML", c.edition.edition}});
    IndexXml x = IndexCDocument(c.edition.dtd, c.edition.guideline);
    c.change(x);
    stage.Stage("INDEX_C.XML", x);
    const auto r = stage.Parse(c.edition.plugin, "MSXMLParsingIndexC", "INDEX_C.XML");
    // Findings are rows and not a failure of the call, so the status stays empty even where a case
    // expects several.
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Findings(stage.Rows()), c.expected) << Dump(stage.Rows());
  }
}

TEST(IndexCExport, LaterMediumIsRecordedNotCheckedAndOtherEncodingsGetStatus3) {
  // One stage serves both parses, so the rows of the first are still there when the second is
  // compared.
  IndexStage stage;
  stage.WriteVersionKanri({{"INDEX_C.XML", "R0303"}});
  IndexXml x = IndexCDocument("INDE_C07.DTD", "土木202103-01");
  // This value stays in the document for medium 2 as well. It gives 100 on the first medium, and
  // the absence of a second 100 later shows that medium 2 is not checked for it.
  x.Set("発注図フォルダ名", "DRAW");
  stage.Stage("INDEX_C.XML", x);
  EXPECT_EQ(stage.Parse("FenraD", "MSXMLParsingIndexC", "INDEX_C.XML").status, "");
  ASSERT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{"発注図フォルダ名", 100}}));

  // Medium 2: values only recorded; an empty registry number is still reported.
  x.Set("メディア番号", "2");
  x.Set("工事実績システム登録番号", "");
  // Longer than a record's value can be: of the 1500 characters, 1023 are expected back at the end
  // of the test.
  x.Set("工事名称", std::string(1500, 'A'));
  x.encoding = "Windows-31J";
  stage.Stage("INDEX_C.XML", x);
  // Medium number 2 is passed to match the document, and the final 7 is the counter expected back
  // unchanged.
  const auto r = stage.Parse("FenraD", "MSXMLParsingIndexC", "INDEX_C.XML", 2, 9999, 7);
  EXPECT_EQ(r.status, "3INDEX_C.XMLのencodingがShift_JIS以外に設定されています。");
  EXPECT_EQ(r.count, 7);  // the counters stay as passed on the notice path
  // The 100 is left from medium 1; 440 is the one row that medium 2 adds.
  EXPECT_EQ(Findings(stage.Rows()),
            (std::vector<Finding>{{"発注図フォルダ名", 100}, {"工事実績システム登録番号", 440}}));
  const auto master = stage.IdxData("MasterIdxData.BIN");
  const auto work = stage.IdxData("WorkIdxData.BIN");
  // Medium 1 filled the master data and medium 2 the work data from the same elements, apart from
  // the registry number emptied in between, which accounts for the difference of one.
  ASSERT_EQ(master.size(), work.size() + 1);  // the empty element has no text node
  EXPECT_EQ(work[0].name, "メディア番号");
  EXPECT_EQ(work[0].value, "2");
  for (const auto& e : work) {
    if (e.name == "工事名称") {
      EXPECT_EQ(e.value.size(), 1023u);
    }
  }
}

}  // namespace
}  // namespace varnel::construction
