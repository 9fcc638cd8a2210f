// MSXMLParsingDrawing and the drawing existence exports of PlenzA through plugin-call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_photo_stage.h"
#include "platform/process.h"

namespace varnel::drawing_photo::testing {
namespace {

// Runs the drawing exports on staged XML documents and compares the finding rows, record files and
// status they leave. The helpers build a document from a DrawingSpec, and the fixture stages and
// parses it; existence tests then call a second export on the files the parse wrote. Expected
// positions are computed from the order in which the helpers write the elements, so a change to
// that order shifts the numbers in nearly all tests.
constexpr const char* kDrawingF = "DRAWINGF\\DRAWINGF.XML";

// The defaults describe a drawing that gives no findings under 土木201603-01 with 工種 001 declared. A
// test changes only the fields it is about, so each expected row comes from that change.
struct DrawingSpec {
  std::string file = "D0PL001Z.P21";
  std::string kosyu = "001";
  std::string sxf = "3.0";
  std::string saf = "0";
  std::string rasterCount = "0";
  Lines rasters;
  Lines after;  // 追加図面種類, 格納サブフォルダ, 基準点情報, その他
};

// The order of these lines fixes the offsets in the DrawingCheck enum. Raster names follow the
// count directly, so the first has offset 10 and pushes everything in d.after back by one for each
// name.
Lines DrawingLines(const DrawingSpec& d) {
  Lines l = {"<図面情報>",
             Element("図面名", "平面図"),
             Element("図面ファイル名", d.file),
             Element("作成者名", "千代田建設"),
             Element("図面ファイル作成ソフトウェア名", "CAD"),
             Element("縮尺", "1/500"),
             Element("図面番号", "1"),
             Element("対象工種-数値", d.kosyu),
             Element("SXFのバージョン", d.sxf),
             Element("SAFファイル名", d.saf),
             "<ラスタファイル>",
             Element("ラスタファイル数", d.rasterCount)};
  for (const auto& r : d.rasters) l.push_back(Element("ラスタファイル名", r));
  l.push_back("</ラスタファイル>");
  l.insert(l.end(), d.after.begin(), d.after.end());
  l.push_back("</図面情報>");
  return l;
}

// The guideline takes position 1 and each 工種 one more. Each extra 工種 or group element here moves
// the first drawing back, and tests that add any must adjust kFirstDrawing themselves.
Lines Common(const std::string& guideline, const Lines& kosyus = {"001"}, const Lines& groups = {}) {
  Lines l = {"<共通情報>", Element("適用要領基準", guideline)};
  for (const auto& k : kosyus) l.push_back(Element("対象工種-数値", k));
  l.insert(l.end(), groups.begin(), groups.end());
  l.push_back("</共通情報>");
  return l;
}

std::string DrawingXml(const Lines& common, const std::vector<DrawingSpec>& drawings) {
  Lines body = common;
  for (const auto& d : drawings) body = Join({body, DrawingLines(d)});
  return Document("drawingdata", "DRAW04.DTD", "04", body);
}

// The check counter of a drawing's elements in a file with one common 工種 and no groups:
// 1 適用要領基準, 2 the 工種, then 16 checks per drawing without rasters or groups.
constexpr int kFirstDrawing = 3;
// Offsets from a drawing's first check, in the order DrawingLines writes them. For the first
// drawing the SAF name is thus at 3 + 8 = 11. The elements at 2 to 5 have no name because no test
// expects a finding there.
enum DrawingCheck { kName = 0, kFile = 1, kKosyu = 6, kSxf = 7, kSaf = 8, kRasterCount = 9 };

class DrawingExportTest : public ::testing::Test {
 protected:
  // The XML path also selects the folder: work files are named DrawingF... for DRAWINGF and
  // DrawingS... for DRAWINGS, so a test that passes another path must read other files.
  CallResult Check(const std::string& text, const std::string& xml = kDrawingF) {
    stage.Stage(xml, "DRAW04.DTD", text);
    return stage.Parse("PlenzA", "MSXMLParsingDrawing", xml);
  }
  DrawingPhotoStage stage;
};

TEST_F(DrawingExportTest, CleanFileHasNoFindingsAndItsLists) {
  const CallResult r = Check(DrawingXml(Common("土木201603-01"), {DrawingSpec{}}));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status, "");
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(stage.Findings(), std::vector<Finding>{});
  const auto drawings = stage.Records<shared::DrawingFileRecord>("DrawingFFile.BIN");
  ASSERT_EQ(drawings.size(), 1u);
  // The record points at the file name element, 3 + 1 = 4, and not at the drawing's first element.
  EXPECT_EQ(drawings[0].idx, kFirstDrawing + kFile);
  EXPECT_EQ(drawings[0].title, "平面図");
  EXPECT_EQ(drawings[0].path, "D0PL001Z.P21");
  // The three further lists are created even though this document has nothing to put in them.
  for (const char* f : {"DrawFSubFolderFile.BIN", "DrawFSafFile.BIN", "DrawFRasFile.BIN"})
    EXPECT_TRUE(std::filesystem::exists(stage.work() / f)) << f;
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "DrawingFile.BIN"));
}

// An unknown guideline is 160 at the first check, and the H2005 rules apply to the rest.
TEST_F(DrawingExportTest, UnknownGuidelineTakesTheH2005Rules) {
  DrawingSpec p2z;
  p2z.file = "D0PL001Z.P2Z";
  DrawingSpec geodetic;
  geodetic.file = "D0PL002Z.P21";
  geodetic.after = {"<基準点情報>", Element("測地系", "02"), "<緯度経度>", Element("基準点情報緯度", "353000"),
                    Element("基準点情報経度", "1394500"), "</緯度経度>", "</基準点情報>"};
  DrawingSpec longName;
  longName.file = "001D0PL1.P21";
  Check(DrawingXml(Common("土木201903-01"), {p2z, geodetic, longName}));
  // The first drawing starts at 3, the second at 19. The second has a latitude and a longitude,
  // which lengthen its 16 checks by 2, so the third starts at 37.
  const int second = kFirstDrawing + 16, third = second + 16 + 2;
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{1, "適用要領基準", 160, "土木201903-01"},
                                                    {kFirstDrawing + kFile, "図面ファイル名", 130, "D0PL001Z.P2Z"},
                                                    {second + 13, "測地系", 180, "02"},
                                                    {third + kFile, "図面ファイル名", 100, "001D0PL1.P21"}}));
}

// The SAF name by SXF version and extension, each case its own file under H2803.
TEST_F(DrawingExportTest, SafNameBySxfVersionAndExtension) {
  // The codes are listed in the order of the rows. An empty name first gets the general 1 and then
  // a code that depends on version and extension. One value can collect several codes, as the
  // lower-case name does.
  struct Case {
    const char* label;
    const char* sxf;
    const char* file;
    const char* saf;
    std::vector<int> codes;
  } cases[] = {
      {"SXF 3.0, P2Z, empty", "3.0", "D0PL001Z.P2Z", "", {1, 490}},
      {"SXF 3.0, P21, empty", "3.0", "D0PL001Z.P21", "", {1, 340}},
      {"SXF 2.0, empty", "2.0", "D0PL001Z.P21", "", {1, 480}},
      {"SXF 2.0, a name", "2.0", "D0PL001Z.P21", "D0PL001Z.SAF", {480}},
      {"SXF 3.1, the drawing's name", "3.1", "D0PL001Z.P21", "D0PL001Z.SAF", {}},
      {"SXF 3.1, another name", "3.1", "D0PL001Z.P21", "D0PL009Z.SAF", {345}},
      {"SXF 3.1, lower case", "3.1", "D0PL001Z.P21", "d0pl001z.saf", {2, 100, 345}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new stage for each case keeps the rows of one case out of the next.
    DrawingPhotoStage fresh;
    DrawingSpec d;
    d.sxf = c.sxf;
    d.file = c.file;
    d.saf = c.saf;
    fresh.Stage(kDrawingF, "DRAW04.DTD", DrawingXml(Common("土木201603-01"), {d}));
    fresh.Parse("PlenzA", "MSXMLParsingDrawing", kDrawingF);
    std::vector<int> codes;
    for (const auto& f : fresh.Findings()) {
      // Every row has to lie on the SAF element, which shows that the rest of the document stays
      // free of findings in each case.
      EXPECT_EQ(f.idx, kFirstDrawing + kSaf);
      codes.push_back(f.err);
    }
    EXPECT_EQ(codes, c.codes);
  }
}

// "0" repeats freely; a named SAF file twice is 330 at the second; only named ones are listed.
TEST_F(DrawingExportTest, SafNamesRepeatedAndListed) {
  DrawingSpec a, b, c, d;
  b.file = "D0PL002Z.P21";
  c.file = "D0PL003Z.P21";
  c.saf = "D0PL003Z.SAF";
  d.file = "D0PL004Z.P21";
  d.saf = "D0PL003Z.SAF";
  Check(DrawingXml(Common("土木201603-01"), {a, b, c, d}));
  // Three drawings of 16 checks come before it, so the fourth starts at 3 + 48 = 51 and its SAF
  // name is at 59. That name is reported twice: it repeats the third drawing's, and it does not
  // match D0PL004Z.
  const int fourth = kFirstDrawing + 3 * 16;
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{fourth + kSaf, "SAFファイル名", 330, "D0PL003Z.SAF"},
                                                    {fourth + kSaf, "SAFファイル名", 345, "D0PL003Z.SAF"}}));
  const auto safs = stage.Records<shared::DrawingFileRecord>("DrawFSafFile.BIN");
  ASSERT_EQ(safs.size(), 2u);
  // The first entry belongs to the third drawing, at 3 + 32 + 8 = 43, since the "0" of the first
  // two is not listed. The fourth drawing's name is listed in spite of its two findings.
  EXPECT_EQ(safs[0].idx, kFirstDrawing + 2 * 16 + kSaf);
  EXPECT_EQ(safs[0].title, "");
  EXPECT_EQ(safs[1].path, "D0PL003Z.SAF");
}

// An unknown SXF version: 320 on the version, 470 on the SAF name (even "0"), on a
// non-empty raster count and on every non-empty raster name; no raster is listed.
TEST_F(DrawingExportTest, UnknownSxfVersion) {
  DrawingSpec d;
  d.sxf = "4.0";
  d.rasterCount = "2";
  // The empty name in the middle gives no row but still takes a position, so the findings lie at
  // offsets 10 and 12.
  d.rasters = {"D0PL0011.TIF", "", "D0PL0012.TIF"};
  Check(DrawingXml(Common("土木201603-01"), {d}));
  const int at = kFirstDrawing;
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{at + kSxf, "SXFのバージョン", 320, "4.0"},
                                                    {at + kSaf, "SAFファイル名", 470, "0"},
                                                    {at + kRasterCount, "ラスタファイル数", 470, "2"},
                                                    {at + 10, "ラスタファイル名", 470, "D0PL0011.TIF"},
                                                    {at + 12, "ラスタファイル名", 470, "D0PL0012.TIF"}}));
  EXPECT_TRUE(stage.Records<shared::DrawingFileRecord>("DrawFRasFile.BIN").empty());
}

TEST_F(DrawingExportTest, RasterCountsAndNames) {
  // In the findings, offset 0 is the raster count itself and n is the nth raster name. "two under
  // 2.0" thus has 360 on the count and 380 on the second, repeated name; the first name passes. A
  // .JPG raster passes under 3.0 but is 400 under 2.0.
  struct Case {
    const char* label;
    const char* sxf;
    const char* count;
    Lines rasters;
    std::vector<std::pair<int, int>> findings;  // offset from the raster count, code
  } cases[] = {
      {"two under 3.0", "3.0", "2", {"D0PL0011.TIF", "D0PL0012.JPG"}, {}},
      {"two under 2.0", "2.0", "2", {"D0PL001Z.TIF", "D0PL001Z.TIF"}, {{0, 360}, {2, 380}}},
      {"count differs", "3.0", "3", {"D0PL0011.TIF"}, {{0, 370}}},
      {"no number", "3.0", "A", {}, {{0, 2}, {0, 365}}},
      {"not the drawing", "3.1", "1", {"D0PL0021.TIF"}, {{1, 390}}},
      {"extension", "2.0", "1", {"D0PL001Z.JPG"}, {{1, 400}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DrawingPhotoStage fresh;
    DrawingSpec d;
    d.sxf = c.sxf;
    d.rasterCount = c.count;
    d.rasters = c.rasters;
    fresh.Stage(kDrawingF, "DRAW04.DTD", DrawingXml(Common("土木201603-01"), {d}));
    fresh.Parse("PlenzA", "MSXMLParsingDrawing", kDrawingF);
    std::vector<std::pair<int, int>> found;
    // Subtracting 3 + 9 = 12 turns a row's position into its offset from the raster count.
    for (const auto& f : fresh.Findings()) found.push_back({f.idx - (kFirstDrawing + kRasterCount), f.err});
    EXPECT_EQ(found, c.findings);
    // Raster names are listed whether or not they have findings: the repeated name under 2.0 gives
    // two records, and the case without names gives none.
    EXPECT_EQ(fresh.Records<shared::DrawingFileRecord>("DrawFRasFile.BIN").size(), c.rasters.size());
  }
}

// The 工種 codes of the common part and of the drawings.
TEST_F(DrawingExportTest, KosyuCodes) {
  // Declares 100 as an added 工種. The common list holds both 100 and 101, and only 101, which has
  // no such declaration, is reported with 200.
  const Lines added = {"<追加工種>", Element("追加対象工種-数値", "100"), Element("追加対象工種-概要", "追加工種"),
                       "</追加工種>"};
  DrawingSpec undeclared;
  undeclared.kosyu = "035";
  DrawingSpec notCode;
  notCode.file = "bad name";  // with no 工種 code the name is not judged
  notCode.kosyu = "036";
  Check(DrawingXml(Common("土木201603-01", {"001", "036", "101", "100", "001"}, added), {undeclared, notCode}));
  // 1 guideline, 2-6 the common codes, 7-8 the added 工種, then the drawings.
  const int first = 9, second = first + 16;
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{3, "共通情報/対象工種-数値", 170, "036"},
                                                    {4, "共通情報/対象工種-数値", 200, "101"},
                                                    {6, "共通情報/対象工種-数値", 175, "001"},
                                                    {first + kKosyu, "図面情報/対象工種-数値", 280, "035"},
                                                    {second + kFile, "図面ファイル名", 2, "bad name"},
                                                    {second + kKosyu, "図面情報/対象工種-数値", 170, "036"}}));
}

// The same file name twice is 240 once, at the second, and both drawings are judged and listed.
TEST_F(DrawingExportTest, RepeatedDrawingFile) {
  DrawingSpec a, b;
  // The differing 工種 shows that the file name alone decides whether a drawing is repeated.
  b.kosyu = "002";
  Check(DrawingXml(Common("土木201603-01", {"001", "002"}), {a, b}));
  // The second common 工種 adds one position: 3 + 1 + 16 = 20, with the file name at 21.
  const int second = kFirstDrawing + 1 + 16;
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{second + kFile, "図面ファイル名", 240, "D0PL001Z.P21"}}));
  EXPECT_EQ(stage.Records<shared::DrawingFileRecord>("DrawingFFile.BIN").size(), 2u);
}

// Drawings of the kinds LC, PL and GV need a reference point; a latitude group before the
// first drawing belongs to none. The DTD places every group inside its drawing, so the
// groups here are judged in their drawings.
TEST_F(DrawingExportTest, ReferencePoints) {
  const Lines emptyLatLong = {"<緯度経度>", Element("基準点情報緯度", ""), Element("基準点情報経度", ""), "</緯度経度>"};
  // The group's elements are present but empty, which does not count as a reference point: the
  // drawing gets one 140, at its latitude.
  DrawingSpec noPoint;  // PL with an empty latitude group only
  noPoint.after = Join({{"<基準点情報>", Element("測地系", "")}, emptyLatLong, {"</基準点情報>"}});
  // The X coordinate is enough to avoid 140. Once it is given, the group is judged as a whole, so
  // the empty Y becomes 1 and the zone number 20 becomes 150.
  DrawingSpec withX;  // the same with an X coordinate
  withX.file = "D0PL002Z.P21";
  withX.after = Join({{"<基準点情報>", Element("測地系", "01")},
                      emptyLatLong,
                      {"<平面直角座標>", Element("基準点情報平面直角座標系番号", "20"),
                       Element("基準点情報平面直角座標X座標", "-8298.682"), Element("基準点情報平面直角座標Y座標", ""),
                       "</平面直角座標>", "</基準点情報>"}});
  DrawingSpec structure;  // ST needs none
  structure.file = "D0ST001Z.P21";
  structure.after = noPoint.after;
  // Has two latitude groups, to show that each is judged by itself: the second reports its
  // latitude at offset 16 and accepts its longitude.
  DrawingSpec values;
  values.file = "D0PL003Z.P21";
  values.after = {"<基準点情報>", Element("測地系", "01"), "<緯度経度>", Element("基準点情報緯度", "99999999"),
                  Element("基準点情報経度", "1535912"), "</緯度経度>", "<緯度経度>", Element("基準点情報緯度", "193000"),
                  Element("基準点情報経度", "1394500"), "</緯度経度>", "</基準点情報>"};
  Check(DrawingXml(Common("土木201603-01"), {noPoint, withX, structure, values}));
  // 測地系 is at offset 13, and a latitude pair follows at 14 and 15, making 18 checks. The plane
  // coordinates add three at 16 to 18, making 21. The drawings therefore start at 3, 21, 42 and
  // 60.
  const int first = kFirstDrawing, second = first + 18, third = second + 21, fourth = third + 18;
  EXPECT_EQ(stage.Findings(),
            (std::vector<Finding>{{first + 14, "基準点情報緯度", 140, ""},
                                  {second + 16, "基準点情報平面直角座標系番号", 150, "20"},
                                  {second + 18, "基準点情報平面直角座標Y座標", 1, ""},
                                  {fourth + 14, "基準点情報緯度", 300, "99999999"},
                                  {fourth + 15, "基準点情報経度", 310, "1535912"},
                                  {fourth + 16, "基準点情報緯度", 310, "193000"}}));
}

// The sub-folders, added kinds and added layers, and the two lists of the layer check,
// read back as CP932 by iconv.
TEST_F(DrawingExportTest, SubFoldersAndTheLayerLists) {
  const Lines folders = {"<サブフォルダ>", Element("追加サブフォルダ名称", "ROAD01"),
                         Element("追加サブフォルダ名称の概要", "道路"), "</サブフォルダ>", "<サブフォルダ>",
                         Element("追加サブフォルダ名称", "ROAD01"), Element("追加サブフォルダ名称の概要", "重複"),
                         "</サブフォルダ>"};
  // XX becomes usable through the drawing's own 追加図面種類, so its file name gives no finding. The
  // spaces around the layer name are deliberate: the layer list below must show it without them.
  DrawingSpec stored;
  stored.file = "D0XX001Z.P21";
  stored.after = {"<追加図面種類>", Element("追加図面種類-略語", "XX"), Element("追加図面種類-概要", "追加図"),
                  "</追加図面種類>", Element("格納サブフォルダ", "ROAD01"), "<その他>", "<新規レイヤ>",
                  Element("新規レイヤ-略語", " C-BMK-NEW "), Element("新規レイヤ-概要", "新規"), "</新規レイヤ>",
                  "</その他>"};
  // PL needs no declaration in the other tests, and declaring it as an added kind is 250. ROAD02
  // is not among the declared sub-folders, hence 290.
  DrawingSpec wrongKind;
  wrongKind.file = "D0PL002Z.P21";
  wrongKind.after = {"<追加図面種類>", Element("追加図面種類-略語", "PL"), Element("追加図面種類-概要", ""),
                     "</追加図面種類>", Element("格納サブフォルダ", "ROAD02")};
  Check(DrawingXml(Common("土木201603-01", {"001"}, folders), {stored, wrongKind}));
  // The added kind and the sub-folder lie at offsets 10 to 12. The two layer elements lengthen the
  // first drawing from 16 to 18 checks, so the second starts at 25.
  const int first = 7, second = first + 18;  // 1 guideline, 2 工種, 3-6 the sub-folders
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{5, "追加サブフォルダ名称", 110, "ROAD01"},
                                                    {second + 10, "追加図面種類-略語", 250, "PL"},
                                                    {second + 11, "追加図面種類-概要", 1, ""},
                                                    {second + 12, "格納サブフォルダ", 290, "ROAD02"}}));
  const auto subFolders = stage.Records<shared::DrawSubFolderRecord>("DrawFSubFolderFile.BIN");
  // Both sub-folder entries are recorded, although the second repeats the first and has a 110 of
  // its own.
  ASSERT_EQ(subFolders.size(), 2u);
  EXPECT_EQ(subFolders[1].idx, 5);
  EXPECT_EQ(subFolders[1].name, "ROAD01");
  const auto drawings = stage.Records<shared::DrawingFileRecord>("DrawingFFile.BIN");
  ASSERT_EQ(drawings.size(), 2u);
  // The listed path joins sub-folder and file name with a backslash.
  EXPECT_EQ(drawings[0].path, "ROAD01\\D0XX001Z.P21");

  // Both conversions write the same iconv.out, so its content is read back before the function
  // returns.
  const auto asUtf8 = [&](const char* file) {
    platform::ProcessOptions options;
    options.outputFile = stage.work() / "iconv.out";
    const auto p = platform::RunProcess("/usr/bin/iconv", {"-f", "CP932", "-t", "UTF-8", (stage.work() / file).string()},
                                        options);
    EXPECT_TRUE(p.started && p.exitCode == 0) << file;
    return ReadBytes(stage.work() / "iconv.out");
  };
  // The wrong added kind makes its entry "F": its layers are then not checked.
  EXPECT_EQ(asUtf8("図面ファイル情報_完成.TSV"),
            "D0XX001Z.P21\t001\tXX\tROAD01\tT\r\nD0PL002Z.P21\t001\tPL\tROAD02\tF\r\n");
  EXPECT_EQ(asUtf8("追加レイヤ_完成.TSV"), "D0XX001Z.P21\tROAD01\tC-BMK-NEW\r\n");
}

TEST_F(DrawingExportTest, DocumentThatDoesNotLoadWritesNothing) {
  CallResult r = Check("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<drawingdata><broken>\r\n");
  // The status carries the failure, starting with "2", while the finding count stays at zero and
  // no drawing list is created.
  EXPECT_EQ(r.status.substr(0, 1), "2");
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "DrawingFFile.BIN"));

  DrawingPhotoStage other;
  other.Stage(kDrawingF, "DRAW04.DTD", DrawingXml(Common("土木201603-01"), {DrawingSpec{}}));
  // The DOCTYPE names a DTD that loads, but not by the file name the edition table gives.
  std::string text = ReadBytes(other.Staged(kDrawingF));
  // Only the letter case changes and the length stays 10. The first match is replaced, which is
  // the name in the DOCTYPE.
  text.replace(text.find("DRAW04.DTD"), 10, "draw04.dtd");
  WriteBytes(other.Staged(kDrawingF), text);
  // The DTD is copied under its lower-case name so that the document still loads and only the
  // spelling of the name can cause the failure.
  std::filesystem::copy_file(other.Staged(kDrawingF).parent_path() / "DRAW04.DTD",
                             other.Staged(kDrawingF).parent_path() / "draw04.dtd");
  r = other.Parse("PlenzA", "MSXMLParsingDrawing", kDrawingF, "", 1, 9999, 7);
  EXPECT_EQ(r.status, "2DRAWINGF.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。");
  // The 7 passed in comes back unchanged, so a failed load adds nothing to the count.
  EXPECT_EQ(r.count, 7);
}

// The encoding is not judged, and findings count on from the count passed in.
TEST_F(DrawingExportTest, EncodingNotJudgedAndCountsCarriedOn) {
  stage.Stage(kDrawingF, "DRAW04.DTD",
              Document("drawingdata", "DRAW04.DTD", "04", Join({Common("土木201903-01"), DrawingLines({})}), "CP932"));
  // The 4 is the count so far; one finding on the unknown guideline makes it 5.
  const CallResult r = stage.Parse("PlenzA", "MSXMLParsingDrawing", kDrawingF, "", 1, 9999, 4);
  EXPECT_EQ(r.status, "");
  EXPECT_EQ(r.count, 5);  // the guideline's 160
}

// The three folders' existence checks: each listed path found on the lowest medium with
// its size, the missing ones reported, an empty path passed over.
TEST_F(DrawingExportTest, ExistenceFillsMediumAndSize) {
  DrawingSpec a;
  a.file = "D0PL001Z.P21";
  a.saf = "D0PL001Z.SAF";
  a.rasterCount = "1";
  a.rasters = {"D0PL0011.TIF"};
  a.after = {Element("格納サブフォルダ", "ROAD01")};
  DrawingSpec big;
  big.file = "D0PL002Z.P21";
  DrawingSpec missing;
  missing.file = "D0PL003Z.P21";
  missing.saf = "D0PL003Z.SAF";
  // An empty file name is a finding already at parse time and is recorded with an empty path,
  // which the existence check must then pass over.
  DrawingSpec empty;
  empty.file = "";
  const Lines folders = {"<サブフォルダ>", Element("追加サブフォルダ名称", "ROAD01"),
                         Element("追加サブフォルダ名称の概要", "道路"), "</サブフォルダ>"};
  const std::string xml = "DRAWINGS\\DRAWINGS.XML";
  Check(DrawingXml(Common("土木201603-01", {"001"}, folders), {a, big, missing, empty}), xml);
  // The existence export appends to the rows of the parse, so the number of rows before it is kept
  // and only the increase is compared.
  const std::size_t parsed = stage.Rows().size();  // the empty file name's 1
  // Each file entry reads medium, path and size. The first drawing is listed on medium 2 with 120
  // and, in lower case, on medium 1 with 80. Expecting medium 1 and size 80 shows that letter case
  // is ignored and that the order of entries does not matter.
  const std::string list =
      "<2*ROAD01\\D0PL001Z.P21*120><1*road01\\d0pl001z.p21*80><1*ROAD01><1*ROAD01\\D0PL001Z.SAF*7>"
      "<2*ROAD01\\D0PL0011.TIF*9><1*D0PL002Z.P21*3000000000>";
  const CallResult r = stage.Exists("PlenzA", "FileExistsCheckDrawS", {list}, 2, 10);
  EXPECT_EQ(r.result, 0);
  const auto drawings = stage.Records<shared::DrawingFileRecord>("DrawingSFile.BIN");
  ASSERT_EQ(drawings.size(), 4u);
  EXPECT_EQ(drawings[0].found, 1);
  EXPECT_EQ(drawings[0].fileSize, 80);
  EXPECT_EQ(drawings[1].found, 1);
  // 3000000000 does not fit a signed 32-bit field, so the stored value reads as 3000000000 -
  // 4294967296 = -1294967296.
  EXPECT_EQ(drawings[1].fileSize, static_cast<std::int32_t>(3000000000u));  // the low 32 bits
  EXPECT_EQ(drawings[2].found, 0);
  EXPECT_EQ(drawings[3].path, "");
  EXPECT_EQ(drawings[3].found, 0);
  EXPECT_EQ(stage.Records<shared::DrawingFileRecord>("DrawSSafFile.BIN")[0].fileSize, 7);
  // The raster is listed on medium 2 only, so that is the number stored.
  EXPECT_EQ(stage.Records<shared::DrawingFileRecord>("DrawSRasFile.BIN")[0].found, 2);

  // The two new rows are the third drawing and its SAF file, each with its own code. The empty
  // path adds none.
  EXPECT_EQ(stage.Rows().size(), parsed + 2);
  EXPECT_EQ(stage.Findings(120), (std::vector<Finding>{{drawings[2].idx, "図面ファイル名", 120, "D0PL003Z.P21"}}));
  const auto safs = stage.Records<shared::DrawingFileRecord>("DrawSSafFile.BIN");
  ASSERT_EQ(safs.size(), 2u);
  EXPECT_EQ(stage.Findings(350), (std::vector<Finding>{{safs[1].idx, "SAFファイル名", 350, "D0PL003Z.SAF"}}));
  EXPECT_EQ(stage.Rows().back().fname, xml);
  // 10 passed in plus the two missing files.
  EXPECT_EQ(r.count, 12);

}

// A file on a medium beyond the job's count is not found; its record stays as written.
TEST_F(DrawingExportTest, ExistenceLooksAtTheJobsMediaOnly) {
  Check(DrawingXml(Common("土木201603-01"), {DrawingSpec{}}), "DRAWINGS\\DRAWINGS.XML");
  // The list has the file on medium 2 only, while the last argument limits the job to one medium.
  stage.Exists("PlenzA", "FileExistsCheckDrawS", {"<2*D0PL001Z.P21*5>"}, 1);
  const auto drawings = stage.Records<shared::DrawingFileRecord>("DrawingSFile.BIN");
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_EQ(drawings[0].found, 0);
  EXPECT_EQ(drawings[0].fileSize, 0);
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{kFirstDrawing + kFile, "図面ファイル名", 120, "D0PL001Z.P21"}}));
}

TEST_F(DrawingExportTest, RasterMissingIsReported) {
  DrawingSpec a;
  a.rasterCount = "1";
  a.rasters = {"D0PL0011.TIF"};
  // The third folder, DRAWING, has its own existence export. The drawing itself is in the list
  // passed below, so the raster is the only file that can be missing.
  Check(DrawingXml(Common("土木201603-01"), {a}), "DRAWING\\DRAWING.XML");
  stage.Exists("PlenzA", "FileExistsCheckDraw", {"<1*D0PL001Z.P21*1>"}, 1);
  const auto rows = stage.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "ラスタファイル名");
  EXPECT_EQ(rows[0].err, 410);
  // The row names the XML document that lists the raster, not the raster's own path.
  EXPECT_EQ(rows[0].fname, "DRAWING\\DRAWING.XML");
}

}  // namespace
}  // namespace varnel::drawing_photo::testing
