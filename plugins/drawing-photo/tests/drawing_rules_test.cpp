/*
 * Calls the drawing name, extension, kind and raster rules directly, and checks how a walk of XML
 * elements becomes a DrawingDocument. Tests that need a document build a Fixture, set its
 * guideline where it matters, add drawings and pass the context from Names() with the drawing
 * under test. The guideline decides which name form applies, which extensions pass and where in
 * the name the kind stands. Kinds are looked up in the shipped tables, so those results rest on
 * shipped data as well as on code. The walk test depends on element order, because earlier
 * elements decide where a value goes.
 */
#include "drawing_photo/drawing_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing_photo/drawing_document.h"
#include "drawing_photo/traits.h"
#include "platform/hooks.h"
#include "folders_under_test.h"

namespace varnel::drawing_photo {
namespace {

// The shipped drawing-kind tables.
std::filesystem::path ShippedCheckFile() { return varnel::DataFolderUnderTest() / "CheckFile"; }

struct Fixture {
  DrawingDocument doc;
  DrawingKindTables kinds{ShippedCheckFile()};
  std::string guideline;
  // Built anew on each call, so a guideline assigned after the fixture was constructed is the one
  // the rule sees.
  DrawingNameContext Names() { return {doc, guideline, kinds, kPlenzAPolicy}; }
  // The returned reference points into doc.drawings. Another Drawing() call on the same fixture
  // may reallocate the vector and leave it dangling, so tests that hold a reference add no further
  // drawing.
  TZumenJyoho& Drawing(std::string file, std::string kosyu = "001", std::string added = "") {
    TZumenJyoho d;
    // Numbers start at 1: the first drawing is added to an empty list and gets 0 + 1.
    d.No = static_cast<std::int32_t>(doc.drawings.size()) + 1;
    d.ZuFName = std::move(file);
    d.Kosyu = std::move(kosyu);
    d.TuikaZuSyuRya = std::move(added);
    doc.drawings.push_back(d);
    return doc.drawings.back();
  }
};

TEST(DrawingRules, KosyuCodes) {
  // The accepted codes have three digits and come from two ranges, 001 to 035 and 100 to 999. 036
  // and 099 stand at the edges of the gap between them, while 35 and 0350 have the right digits
  // but the wrong length.
  for (const char* ok : {"001", "012", "035", "100", "999"}) EXPECT_TRUE(IsKosyuCode(ok)) << ok;
  for (const char* bad : {"000", "036", "099", "35", "0350", "1a0", ""}) EXPECT_FALSE(IsKosyuCode(bad)) << bad;
  // Only the upper range counts as added, so 035 is a valid code and still not an added one.
  EXPECT_TRUE(IsAddedKosyuCode("100"));
  EXPECT_FALSE(IsAddedKosyuCode("035"));
  EXPECT_FALSE(IsAddedKosyuCode("1000"));
}

TEST(DrawingRules, GuidelineEditions) {
  // The edition is the era year and month of the guideline's date: 2016-03 falls in Heisei 28 and
  // gives H2803, 2025-12 in Reiwa 7 and gives R0712. A date without a known edition gives an empty
  // string, as 201903 does below.
  EXPECT_EQ(DrawingGuidelineEdition("土木200805-01"), "H2005");
  EXPECT_EQ(DrawingGuidelineEdition("土木201603-01"), "H2803");
  EXPECT_EQ(DrawingGuidelineEdition("土木201703-01"), "H2903");
  EXPECT_EQ(DrawingGuidelineEdition("土木202512-01"), "R0712");
  EXPECT_EQ(DrawingGuidelineEdition("土木201903-01"), "");
}

// The 12-character names of H2005 and H2803: party, revision, kind of the 工種 (or the added
// kind), serial, revision letter, and kind 3 throughout.
TEST(DrawingRules, TwelveCharacterNames) {
  struct Case {
    const char* name;
    const char* kosyu;
    const char* added;
    bool passes;
  } cases[] = {
      {"D0PL001Z.P21", "001", "", true},
      {"S1LC012A.P21", "035", "", true},
      {"D0PL001Z.P2Z", "001", "", true},   // the extension is the extension rule's
      {"X0PL001Z.P21", "001", "", false},  // no responsible party
      {"D0XX001Z.P21", "001", "", false},  // no kind of 001
      {"D0XX001Z.P21", "001", "XX", true}, // the added kind stands for the table
      {"D0PL001Z.P21", "001", "XX", false},
      {"D0PL000Z.P21", "001", "", false},  // serial 000
      {"D0PL001z.P21", "001", "", false},  // lower case
      {"D0PL001Z.p21", "001", "", false},  // a lower-case extension fails kind 3 here
      {"D0PL01Z.P21", "001", "", false},   // 11 characters
      {"D0PL001ZA.P2", "001", "", false},  // base of 9
  };
  // A fixture per case keeps the drawing alone in its document. The guideline stays empty, since
  // the 12-character rule is called directly and not chosen by edition.
  for (const auto& c : cases) {
    Fixture f;
    const TZumenJyoho& d = f.Drawing(c.name, c.kosyu, c.added);
    EXPECT_EQ(IsDrawingFileName(f.Names(), d), c.passes) << c.name << " " << c.added;
  }
}

TEST(DrawingRules, LongNames) {
  struct Case {
    const char* name;
    bool passes;
  } cases[] = {
      {"001D0PL1.P21", true},
      {"001D0PL1-平面図その１.P21", true},    // double-byte characters in the free part
      {"001D0PL1-plan.P21", false},          // one-byte lower case in the free part
      {"001D0PL1-PLAN.p21", true},           // the extension is the extension rule's
      {"001D0PL1_PLAN.P21", false},          // no "-" as 9th character
      {"000D0PL1.P21", false},
      {"001X0PL1.P21", false},
      {"001D0XX1.P21", false},
  };
  for (const auto& c : cases) {
    Fixture f;
    // This edition makes PassesDrawingFileNameRule choose the long-name form, so both calls below
    // must agree on every case.
    f.guideline = "R0712";
    const TZumenJyoho& d = f.Drawing(c.name);
    EXPECT_EQ(IsLongDrawingFileName(f.Names(), d), c.passes) << c.name;
    EXPECT_EQ(PassesDrawingFileNameRule(f.Names(), d), c.passes) << c.name;
  }
  Fixture f;
  f.guideline = "H2903";
  // The limit is 64 characters with the extension: the prefix has 9, the free part 52 and ".P21"
  // 4, which makes 65. One letter fewer just fits.
  EXPECT_FALSE(IsLongDrawingFileName(f.Names(), f.Drawing("001D0PL1-" + std::string(52, 'A') + ".P21")));  // 65
  EXPECT_TRUE(IsLongDrawingFileName(f.Names(), f.Drawing("001D0PL1-" + std::string(51, 'A') + ".P21")));   // 64
}

TEST(DrawingRules, Extensions) {
  struct Case {
    const char* guideline;
    const char* name;
    bool passes;
  } cases[] = {
      {"", "D0PL001Z.P21", true},      {"", "D0PL001Z.P2Z", false},      {"H2803", "D0PL001Z.P2Z", true},
      {"R0712", "001D0PL1.P2Z", true}, {"H2005", "D0PL001Z.p21", false}, {"", "D0PL001Z.TIF", false},
      {"", "D0PL002Z.TIF", true},  // beside D0PL002Z.P21 below
  };
  for (const auto& c : cases) {
    Fixture f;
    f.guideline = c.guideline;
    // Each case has this P21 as its first drawing. A TIF passes only beside a P21 of the same base
    // name, so D0PL002Z.TIF is accepted and D0PL001Z.TIF is not.
    f.Drawing("D0PL002Z.P21");
    EXPECT_EQ(IsDrawingFileExt(f.Names(), f.Drawing(c.name)), c.passes) << c.guideline << " " << c.name;
  }
}

TEST(DrawingRules, AddedKindsAndNameKinds) {
  Fixture f;
  const TZumenJyoho& d = f.Drawing("D0XX001Z.P21", "001");
  // An added kind is two characters, upper-case letters or digits as in Q1, that the table does
  // not already list for the drawing's own 工種.
  EXPECT_TRUE(IsAddedDrawingKind(f.Names(), d, "XX"));
  EXPECT_TRUE(IsAddedDrawingKind(f.Names(), d, "Q1"));
  EXPECT_FALSE(IsAddedDrawingKind(f.Names(), d, "PL"));  // a standard kind of 001
  EXPECT_FALSE(IsAddedDrawingKind(f.Names(), d, "xx"));
  EXPECT_FALSE(IsAddedDrawingKind(f.Names(), d, "XXX"));
  // The kind is the 3rd and 4th character of a short name, but the 6th and 7th of a long one,
  // where the three-digit 工種 comes first. A name too short to hold both characters gives an empty
  // string.
  EXPECT_EQ(DrawingKindOfName("", "D0PL001Z.P21"), "PL");
  EXPECT_EQ(DrawingKindOfName("H2903", "001D0LC1.P21"), "LC");
  EXPECT_EQ(DrawingKindOfName("", "D0P"), "");
}

TEST(DrawingRules, RasterAndSafNames) {
  // With 2.0 the base names must be equal. From 3.0 the first seven characters must agree and the
  // eighth is a digit from 1 to 9, so D0PL0011 and D0PL0019 belong to D0PL001Z, D0PL0010 does not,
  // and D0PL0021 already differs at the seventh. A folder before the drawing name is ignored.
  EXPECT_TRUE(RasterMatchesDrawing("2.0", "D0PL001Z.TIF", "D0PL001Z.P21"));
  EXPECT_FALSE(RasterMatchesDrawing("2.0", "D0PL0011.TIF", "D0PL001Z.P21"));
  EXPECT_TRUE(RasterMatchesDrawing("3.0", "D0PL0011.TIF", "D0PL001Z.P21"));
  EXPECT_TRUE(RasterMatchesDrawing("3.1", "D0PL0019.JPG", "ROAD01\\D0PL001Z.P21"));
  EXPECT_FALSE(RasterMatchesDrawing("3.0", "D0PL0010.TIF", "D0PL001Z.P21"));
  EXPECT_FALSE(RasterMatchesDrawing("3.0", "D0PL0021.TIF", "D0PL001Z.P21"));
  EXPECT_TRUE(IsRasterExtension("2.0", "A.TIF"));
  EXPECT_FALSE(IsRasterExtension("2.0", "A.JPG"));
  EXPECT_TRUE(IsRasterExtension("3.0", "A.JPG"));
  EXPECT_FALSE(IsRasterExtension("3.0", "A.jpg"));

  EXPECT_TRUE(PassesSafRasterNameRule("", "D0PL001Z.SAF", false));
  EXPECT_FALSE(PassesSafRasterNameRule("", "d0pl001z.saf", false));
  EXPECT_TRUE(PassesSafRasterNameRule("", "D0PL001Z_LONGER.SAF", false));  // the long-name parts only from H2903
  EXPECT_FALSE(PassesSafRasterNameRule("H2903", "D0PL001Z_LONGER.SAF", false));
  EXPECT_TRUE(PassesSafRasterNameRule("H2903", "001D0PL1-図.SAF", false));
  EXPECT_TRUE(PassesSafRasterNameRule("R0712", "001D0PL1-" + std::string(55, 'A') + ".TIF", false));
  // The last argument turns the 64-character limit on. The same name of 9 + 55 + 4 = 68 characters
  // passes above without it.
  EXPECT_FALSE(PassesSafRasterNameRule("R0712", "001D0PL1-" + std::string(55, 'A') + ".TIF", true));  // 68 > 64
}

// A table that cannot be read ends the call with its message, which fails a batch run; the
// shipped tables hold the geology kinds of 工種 035 in the long-name editions.
TEST(DrawingKindTables, MissingTableEndsTheCallAndShippedKinds) {
  std::vector<platform::MessageBoxRequest> boxes;
  platform::SetMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    boxes.push_back(r);
    return r.defaultResult;
  });
  // Construction must succeed even without the folder, as the table is read at the first lookup
  // and the failure appears there.
  DrawingKindTables kinds(std::filesystem::temp_directory_path() / "no such CheckFile");
  EXPECT_THROW(kinds.IsStandard("H2005", "001", "PL"), std::runtime_error);
  // The hook refers to the local boxes, so it is removed before the ASSERT_EQ below can leave the
  // test early.
  platform::SetMessageBoxHook({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "図面種類H2005.csvが有りません。図面種類のチェックができません。");
  EXPECT_TRUE(boxes[0].failsUnattendedRun);

  DrawingKindTables shipped(ShippedCheckFile());
  struct Case {
    const char* edition;
    const char* kosyu;
    const char* kind;
    bool standard;
  };
  // The false cases each change one thing: a 工種 outside the table, the neighbouring 034, or the
  // older edition H2005, whose table lacks GC.
  for (const Case& c : {Case{"R0712", "035", "DT", true}, Case{"R0712", "036", "DT", false},
                        Case{"H2903", "035", "GC", true}, Case{"H2903", "035", "GF", true},
                        Case{"R0712", "035", "GC", true}, Case{"R0712", "035", "GF", true},
                        Case{"H2903", "034", "GC", false}, Case{"H2005", "035", "GC", false}}) {
    EXPECT_EQ(shipped.IsStandard(c.edition, c.kosyu, c.kind), c.standard) << c.edition << " " << c.kosyu << c.kind;
  }
}

// The walk's elements into records: groups open records, values fill the latest, the
// 対象工種 before the first drawing are the common ones, and the comma-list values are joined.
TEST(DrawingDocument, GroupsAndValues) {
  DrawingDocument doc;
  const std::vector<std::pair<std::string, std::string>> walk = {
      {"適用要領基準", "土木201603-01"}, {"対象工種-数値", "001"}, {"対象工種-数値", " 1,00 "},
      {"追加工種", ""},                 {"追加対象工種-数値", "100"},
      {"サブフォルダ", ""},             {"追加サブフォルダ名称", "ROAD01"},
      {"図面情報", ""},                 {"図面ファイル名", "\tD0PL001Z.P21 \r\n"},
      {"対象工種-数値", "0 0 1"},       {"ラスタファイル名", "D0PL0011.TIF"}, {"ラスタファイル名", ""},
      {"格納サブフォルダ", "\"ROAD 01\""}, {"緯度経度", ""},              {"基準点情報緯度", "353000"},
      {"新規レイヤ", ""},               {"新規レイヤ-略語", "C-BMK, NEW"},
      {"図面情報", ""},                 {"図面ファイル名", "D0PL002Z.P21"}, {"平面直角座標", ""},
      {"基準点情報平面直角座標X座標", "-8298.682"}, {"ソフトメーカ用TAG", "tool"},
  };
  for (const auto& [name, value] : walk) CollectDrawingValue(doc, name, value);
  EXPECT_EQ(doc.kyotu.TekiyoKijyun, "土木201603-01");
  // Blanks and commas are dropped and the rest joined, so " 1,00 " becomes 100. The added 100 goes
  // to tuikaKosyu and not into this list.
  EXPECT_EQ(doc.kyotu.TaisyoKosyu, (std::vector<std::string>{"001", "100"}));
  ASSERT_EQ(doc.tuikaKosyu.size(), 1u);
  EXPECT_EQ(doc.tuikaKosyu[0].Suti, "100");
  ASSERT_EQ(doc.drawings.size(), 2u);
  EXPECT_EQ(doc.drawings[0].ZuFName, "D0PL001Z.P21");
  // The same element name after the first 図面情報 belongs to that drawing, and "0 0 1" is joined to
  // 001.
  EXPECT_EQ(doc.drawings[0].Kosyu, "001");
  // An empty raster name keeps its place in the list.
  EXPECT_EQ(doc.drawings[0].RasterFileName, (std::vector<std::string>{"D0PL0011.TIF", ""}));
  // The quotation marks go but the inner blank stays, unlike in the comma-list values.
  EXPECT_EQ(doc.drawings[0].SubFolder, "ROAD 01");
  EXPECT_EQ(doc.drawings[1].No, 2);
  ASSERT_EQ(doc.sinkiLayers.size(), 1u);
  EXPECT_EQ(doc.sinkiLayers[0].Ryakugo, "C-BMKNEW");
  // No links a child record to its drawing: the layer came under the first drawing, the
  // coordinates below under the second.
  EXPECT_EQ(doc.sinkiLayers[0].No, 1);
  ASSERT_EQ(doc.heiTyokuZahyo.size(), 1u);
  EXPECT_EQ(doc.heiTyokuZahyo[0].No, 2);
  // Either kind of reference point is enough: drawing 1 has a latitude, drawing 2 a plane
  // coordinate.
  EXPECT_TRUE(doc.HasReferencePointValue(1));
  EXPECT_TRUE(doc.HasReferencePointValue(2));
  EXPECT_EQ(doc.kyotu.MekerTag, (std::vector<std::string>{"tool"}));
  EXPECT_EQ(NormaliseCommaListValue(" , "), " , ");  // nothing left: as it came
}

}  // namespace
}  // namespace varnel::drawing_photo
