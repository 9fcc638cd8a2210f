// MSXMLParsingPhoto and FileExistsCheckPhoto of LumaA through plugin-call, and the photo
// name rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing_photo/photo_rules.h"
#include "drawing_photo/traits.h"
#include "drawing_photo_stage.h"

namespace varnel::drawing_photo::testing {
namespace {

// The plug-in receives the path with backslashes, as does the edition record. Staged() turns them
// into slashes for the test's own file access.
constexpr const char* kPhoto = "PHOTO\\PHOTO.XML";

// The defaults describe a photo that gives no findings, so a test changes just the values it is
// about. Two photos in one file need different serials, or the repeated-serial finding 170 joins
// the expected ones.
struct PhotoSpec {
  std::string serial = "1";
  std::string file = "P0000001.JPG";
  std::string main = "工事";
  std::optional<std::string> kind = "施工状況写真";
  // An unset optional leaves the element out, while an empty string writes an element without
  // text. The two differ in what is reported and in the counter, because an empty element is still
  // counted.
  std::optional<std::string> kosyu, syubetu, saibetu;
  std::string title = "施工状況";
  Lines addInfo;
  std::string date = "2021-05-10";
  std::string frequency = "0";
};

// The order of the lines fixes the element counters the tests expect. With the defaults a photo
// has 14 elements, counted from 0 at 写真情報 to 13 at 提出頻度写真. Each optional element and each element
// in addInfo moves those after it by one.
Lines PhotoLines(const PhotoSpec& p) {
  Lines l = {"<写真情報>", "<写真ファイル情報>", Element("シリアル番号", p.serial), Element("写真ファイル名", p.file),
             Element("写真ファイル日本語名", "写真" + p.serial), Element("メディア番号", "1"), "</写真ファイル情報>",
             "<撮影工種区分>", Element("写真-大分類", p.main)};
  if (p.kind) l.push_back(Element("写真区分", *p.kind));
  if (p.kosyu) l.push_back(Element("工種", *p.kosyu));
  if (p.syubetu) l.push_back(Element("種別", *p.syubetu));
  if (p.saibetu) l.push_back(Element("細別", *p.saibetu));
  l.push_back(Element("写真タイトル", p.title));
  l.push_back("</撮影工種区分>");
  // The added group comes between 撮影工種区分 and 撮影情報, so its first element is at +10 in a photo with
  // 写真区分 and no other optional element.
  l.insert(l.end(), p.addInfo.begin(), p.addInfo.end());
  for (const std::string& line : {std::string("<撮影情報>"), Element("撮影年月日", p.date), std::string("</撮影情報>"),
                                  Element("代表写真", "0"), Element("提出頻度写真", p.frequency),
                                  std::string("</写真情報>")})
    l.push_back(line);
  return l;
}

// 基礎情報 without 参考図フォルダ名: its three elements come first.
Lines Base(const std::string& guideline, const std::string& folder = "PHOTO/PIC") {
  return {"<基礎情報>", Element("写真フォルダ名", folder), Element("適用要領基準", guideline), "</基礎情報>"};
}
// The document element has counter 0, 基礎情報 1, the folder name 2 and the guideline 3, so the first
// 写真情報 is 4.
constexpr int kFirstPhoto = 4;
// The element counter within a photo with 写真区分 and no optional group.
enum PhotoAt { kSerial = 2, kFile = 3, kMain = 7, kKind = 8, kTitle = 9, kDate = 11, kFrequency = 13 };

std::string PhotoXml(const Lines& base, const std::vector<PhotoSpec>& photos, const std::string& encoding = "Shift_JIS") {
  Lines body = base;
  for (const auto& p : photos) body = Join({body, PhotoLines(p)});
  // The encoding changes only the declaration. Stage() writes CP932 bytes whatever it says.
  return Document("photodata", "PHOTO05.DTD", "05", body, encoding);
}

class PhotoExportTest : public ::testing::Test {
 protected:
  // The edition is the one recorded for the management file. The guideline that selects the photo
  // rules is a value inside the XML and comes from Base(), so the two can be varied separately.
  CallResult Check(const std::string& text, const std::string& edition = "H2209", const std::string& kind = "C") {
    stage.Stage(kPhoto, "PHOTO05.DTD", text, edition);
    return stage.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, kind);
  }
  DrawingPhotoStage stage;
};

TEST_F(PhotoExportTest, CleanFileAndItsLists) {
  PhotoSpec second;
  second.serial = "2";
  second.file = "P0000002.JPG";
  second.addInfo = {"<付加情報>", Element("参考図ファイル名", "D0000001.JPG"), Element("参考図ファイル日本語名", "位置図"),
                    Element("参考図タイトル", "撮影位置"), "</付加情報>"};
  const CallResult r = Check(PhotoXml(Base("土木201603-01"), {PhotoSpec{}, second}));
  EXPECT_EQ(r.status, "");
  EXPECT_EQ(stage.Findings(), std::vector<Finding>{});
  const auto photos = stage.Records<shared::PhotoFileRecord>("PhotoFile.BIN");
  ASSERT_EQ(photos.size(), 2u);
  EXPECT_EQ(photos[0].idx, kFirstPhoto + kFile);  // the counter at its 写真ファイル名
  EXPECT_EQ(photos[0].title, "施工状況");
  EXPECT_EQ(photos[0].japaneseName, "写真1");
  EXPECT_EQ(photos[1].fileName, "P0000002.JPG");
  const auto references = stage.Records<shared::PhotoFileRecord>("Photo1File.BIN");
  ASSERT_EQ(references.size(), 1u);
  // The second photo starts at 4 + 14 = 18. Its 付加情報 is at +10, followed by the file name, the
  // Japanese name and the title, which gives 18 + 13 = 31.
  EXPECT_EQ(references[0].idx, kFirstPhoto + 14 + 13);  // its 参考図タイトル
  EXPECT_EQ(references[0].title, "撮影位置");
  EXPECT_EQ(references[0].japaneseName, "位置図");
  EXPECT_EQ(references[0].fileName, "D0000001.JPG");
  // The serial numbers have a list of their own in the same record layout, with the number carried
  // in fileName and the title left empty.
  const auto serials = stage.Records<shared::PhotoFileRecord>("PhotoSFile.BIN");
  ASSERT_EQ(serials.size(), 2u);
  EXPECT_EQ(serials[1].idx, kFirstPhoto + 14 + kSerial);
  EXPECT_EQ(serials[1].fileName, "2");
  EXPECT_EQ(serials[1].title, "");
}

// One value per case in the first photo of a file of the guideline given.
TEST_F(PhotoExportTest, ValueRules) {
  struct Case {
    const char* label;
    const char* guideline;
    PhotoSpec photo;
    std::string folder;
    std::vector<Finding> findings;
  };
  // Starts from the clean photo and applies one change, so a finding in the case can come only
  // from that change, the folder or the guideline.
  const auto with = [](auto change) {
    PhotoSpec p;
    change(p);
    return p;
  };
  const int at = kFirstPhoto;
  // Findings at one counter are listed by ascending code, hence 2 before 140 for the lower-case
  // name. P000001.JPEG has 12 characters and still fails under the unknown guideline, so length
  // alone is not enough. P01.JPEG passes with 土木202003-01 and fails with 土木201603-01, which shows
  // that the guideline decides the name form.
  const std::vector<Case> cases = {
      {"folder with a backslash", "土木201603-01", {}, "PHOTO\\PIC", {{2, "写真フォルダ名", 100, "PHOTO\\PIC"}}},
      {"unknown guideline, 12 characters", "土木201903-01", with([](PhotoSpec& p) { p.file = "P000001.JPEG"; }),
       "PHOTO/PIC", {{3, "適用要領基準", 130, "土木201903-01"}, {at + kFile, "写真ファイル名", 140, "P000001.JPEG"}}},
      {"R0203: short name, any extension", "土木202003-01", with([](PhotoSpec& p) { p.file = "P01.JPEG"; }),
       "PHOTO/PIC", {}},
      {"H2803: that name fails", "土木201603-01", with([](PhotoSpec& p) { p.file = "P01.JPEG"; }), "PHOTO/PIC",
       {{at + kFile, "写真ファイル名", 140, "P01.JPEG"}}},
      {"lower-case letter", "土木202003-01", with([](PhotoSpec& p) { p.file = "P000000a.JPG"; }), "PHOTO/PIC",
       {{at + kFile, "写真ファイル名", 2, "P000000a.JPG"}, {at + kFile, "写真ファイル名", 140, "P000000a.JPG"}}},
      {"slashes in the date", "土木201603-01", with([](PhotoSpec& p) { p.date = "2021/05/10"; }), "PHOTO/PIC",
       {{at + kDate, "撮影年月日", 190, "2021/05/10"}}},
      {"29 February of 2021", "土木201603-01", with([](PhotoSpec& p) { p.date = "2021-02-29"; }), "PHOTO/PIC",
       {{at + kDate, "撮影年月日", 190, "2021-02-29"}}},
      {"year 1899", "土木201603-01", with([](PhotoSpec& p) { p.date = "1899-12-31"; }), "PHOTO/PIC",
       {{at + kDate, "撮影年月日", 190, "1899-12-31"}}},
      {"main category", "土木201603-01", with([](PhotoSpec& p) { p.main = "施工"; }), "PHOTO/PIC",
       {{at + kMain, "写真-大分類", 200, "施工"}}},
      {"frequency flag", "土木201603-01", with([](PhotoSpec& p) { p.frequency = "2"; }), "PHOTO/PIC",
       {{at + kFrequency, "提出頻度写真", 260, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A stage for each case keeps the findings of earlier cases out of the comparison.
    DrawingPhotoStage fresh;
    fresh.Stage(kPhoto, "PHOTO05.DTD", PhotoXml(Base(c.guideline, c.folder), {c.photo}), "H2209");
    fresh.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, "C");
    EXPECT_EQ(fresh.Findings(), c.findings);
  }
}

// A serial number twice is 170 at the second, which is still tested for its leading "0".
TEST_F(PhotoExportTest, RepeatedSerialWithLeadingZero) {
  PhotoSpec a, b;
  a.serial = b.serial = "01";
  b.file = "P0000002.JPG";
  Check(PhotoXml(Base("土木201603-01"), {a, b}));
  const int second = kFirstPhoto + 14;
  // The first serial is at 4 + 2 = 6 and the second at 18 + 2 = 20. The repeated one gets both
  // codes, so finding a duplicate must not end the tests of that value.
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{kFirstPhoto + kSerial, "シリアル番号", 180, "01"},
                                                    {second + kSerial, "シリアル番号", 170, "01"},
                                                    {second + kSerial, "シリアル番号", 180, "01"}}));
}

// The category of a 工事 photo submitted by frequency, each row at the counter its element
// was handled (or its 撮影工種区分, when the element is absent).
TEST_F(PhotoExportTest, CategoryRules) {
  PhotoSpec measured;
  measured.kind = "出来形管理写真";
  // Present but without text, which is why 工種 is reported at its own place and not at that of the
  // group.
  measured.kosyu = "";
  measured.frequency = "1";
  // 撮影工種区分 at 10, 大分類 11, 写真区分 12, 工種 13. Elements without text are handled at
  // the counter of the next element: 撮影工種区分 at 11 (which sets the counters of all five),
  // 工種 at 14; 種別 and 細別 are absent and keep 11.
  const int group = kFirstPhoto + 6;
  // With the group at 4 + 6 = 10, the absent 種別 and 細別 are reported at 11 and the empty 工種 at 14.
  // The list is in counter order, so 工種 comes last although its code is the lowest.
  const std::vector<Finding> older = {{group + 1, "種別", 240, ""}, {group + 1, "細別", 250, ""}, {group + 4, "工種", 230, ""}};
  Check(PhotoXml(Base("土木200805-01"), {measured}), "H2005");
  EXPECT_EQ(stage.Findings(), older);

  DrawingPhotoStage h2803;
  // Stage() records H2005 by default, the same edition as in the check above. The only difference
  // is the guideline in the XML, under which 種別 and 細別 are no longer required and 工種 still is.
  h2803.Stage(kPhoto, "PHOTO05.DTD", PhotoXml(Base("土木201603-01"), {measured}));
  h2803.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, "C");
  EXPECT_EQ(h2803.Findings(), (std::vector<Finding>{{group + 4, "工種", 230, ""}}));

  // These two lack the same values as measured but give no findings: one is not submitted by
  // frequency, the other is not a 工事 photo.
  PhotoSpec notSubmitted = measured;
  notSubmitted.frequency = "0";
  PhotoSpec survey = measured;
  survey.serial = "2";
  survey.file = "P0000002.JPG";
  survey.main = "測量";
  PhotoSpec unknownKind;
  unknownKind.serial = "3";
  unknownKind.file = "P0000003.JPG";
  // A kind outside the known ones is reported itself with 120, and no missing 工種 is reported on
  // top of it.
  unknownKind.kind = "全景写真";
  unknownKind.frequency = "1";
  PhotoSpec noKind;
  noKind.serial = "4";
  noKind.file = "P0000004.JPG";
  noKind.kind.reset();
  noKind.frequency = "1";
  DrawingPhotoStage others;
  others.Stage(kPhoto, "PHOTO05.DTD", PhotoXml(Base("土木201603-01"), {notSubmitted, survey, unknownKind, noKind}));
  others.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, "C");
  // The first two photos have 15 elements each because of their empty 工種, so the third starts at 4
  // + 30 = 34 and the fourth at 48. The fourth has no 写真区分, so its finding takes the counter at
  // which its 撮影工種区分 was handled, 48 + 7 = 55.
  const int third = kFirstPhoto + 15 + 15, fourth = third + 14;
  EXPECT_EQ(others.Findings(), (std::vector<Finding>{{third + kKind, "写真区分", 120, "全景写真"},
                                                     {fourth + 7, "写真区分", 120, ""}}));
}

// A "S" element is required when the latest 付加情報 holds text; one without any text
// requires none. An element without text is checked at the counter of the element that
// follows it.
TEST_F(PhotoExportTest, ConditionalElementsFollowTheLatestAddedInformation) {
  PhotoSpec before;
  // The group is there but holds no text, so its empty title is no finding. In the second photo
  // the file name alone makes the title required.
  before.addInfo = {"<付加情報>", "<参考図ファイル名/>", "<参考図タイトル/>", "</付加情報>"};
  PhotoSpec with;
  with.serial = "2";
  with.file = "P0000002.JPG";
  with.addInfo = {"<付加情報>", Element("参考図ファイル名", "d0000001.jpg"), "<参考図タイトル/>", "</付加情報>"};
  Check(PhotoXml(Base("土木201603-01"), {before, with}));
  // First photo: 付加情報 at 11, 参考図ファイル名 12, 参考図タイトル 13; 17 elements in all.
  const int second = kFirstPhoto + 17;
  // Second photo: 付加情報 at +10, 参考図ファイル名 +11, the empty 参考図タイトル handled at +13.
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{second + 11, "参考図ファイル名", 2, "d0000001.jpg"},
                                                    {second + 11, "参考図ファイル名", 140, "d0000001.jpg"},
                                                    {second + 13, "参考図タイトル", 1, ""}}));
  const auto references = stage.Records<shared::PhotoFileRecord>("Photo1File.BIN");
  // The group without text still adds a record, so the second photo's drawing is at index 1.
  ASSERT_EQ(references.size(), 2u);
  EXPECT_EQ(references[1].fileName, "d0000001.jpg");
  // The record takes the counter at which the empty title was handled, 21 + 13 = 34, one past the
  // title's own place.
  EXPECT_EQ(references[1].idx, second + 13);
}

TEST_F(PhotoExportTest, EmptyElementAtTheNextCounter) {
  stage.Stage(kPhoto, "PHOTO05.DTD",
              Document("photodata", "PHOTO05.DTD", "05", Join({Base("土木201603-01"), PhotoLines({}), {"<ソフトメーカ用TAG/>"}})));
  // An empty TAG passes its "F" row; an empty required title is reported at the next element.
  std::string text = ReadBytes(stage.Staged(kPhoto));
  // The staged file holds CP932 bytes, so both the search text and the replacement are converted
  // first. If the title were not found, replace() would throw, and the test could not pass on an
  // unchanged file.
  text.replace(text.find(platform::Utf8ToCp932("<写真タイトル>施工状況</写真タイトル>")),
               platform::Utf8ToCp932("<写真タイトル>施工状況</写真タイトル>").size(), platform::Utf8ToCp932("<写真タイトル/>"));
  // Written directly, since Stage() would convert the bytes from UTF-8 a second time. The DTD and
  // the edition record from the first staging stay in place.
  WriteBytes(stage.Staged(kPhoto), text);
  stage.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, "C");
  // The title is at 4 + 9 = 13 and is handled when 撮影情報 begins at 14.
  EXPECT_EQ(stage.Findings(), (std::vector<Finding>{{kFirstPhoto + kTitle + 1, "写真タイトル", 1, ""}}));
}

// Another encoding: the whole check is done, the counters go back, the status is the notice.
TEST_F(PhotoExportTest, EncodingNotice) {
  PhotoSpec p;
  // A wrong category gives one finding, so the count returned shows whether the rules ran despite
  // the notice.
  p.main = "施工";
  stage.Stage(kPhoto, "PHOTO05.DTD", PhotoXml(Base("土木201603-01"), {p}, "CP932"));
  const CallResult r = stage.Parse("LumaA", "MSXMLParsingPhoto", kPhoto, "C", 1, 9999, 3);
  EXPECT_EQ(r.status, "1PHOTO\\PHOTO.XMLのencodingがShift_JIS以外に設定されています。");
  // The call was given a count of 3 and adds the one finding for 施工.
  EXPECT_EQ(r.count, 4);
}

TEST_F(PhotoExportTest, ExistenceOfPhotosAndDrawings) {
  PhotoSpec a, b, c;
  b.serial = "2";
  b.file = "P0000002.JPG";
  b.addInfo = {"<付加情報>", Element("参考図ファイル名", "D0000001.JPG"), Element("参考図タイトル", "位置"), "</付加情報>"};
  c.serial = "3";
  c.file = "";
  // Parsing must come first, because the existence check works on the record lists that it leaves
  // in the work folder.
  Check(PhotoXml(Base("土木201603-01"), {a, b, c}));
  // Counted before the second call, so the comparison below measures only the rows the existence
  // check adds.
  const std::size_t parsed = stage.Rows().size();
  // Each list entry is a medium number and a file name. P0000002.JPG is listed on medium 3 while
  // the call gives 2 media, so it counts as missing. The empty second list means that no reference
  // drawing is present.
  const CallResult r = stage.Exists("LumaA", "FileExistsCheckPhoto", {"<2*P0000001.JPG><3*P0000002.JPG>", ""}, 2);
  EXPECT_EQ(r.result, 0);
  // Read after the call, as the check enters its result in the records: found is the medium that
  // holds the file, here 2, or 0 when there is none.
  const auto photos = stage.Records<shared::PhotoFileRecord>("PhotoFile.BIN");
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos[0].found, 2);
  EXPECT_EQ(photos[1].found, 0);
  EXPECT_EQ(photos[2].found, 0);
  // One row is for the second photo and one for its reference drawing. The third photo has no file
  // name, so it stays at 0 without a finding.
  EXPECT_EQ(stage.Rows().size(), parsed + 2);
  EXPECT_EQ(stage.Findings(160), (std::vector<Finding>{{photos[1].idx, "写真ファイル名", 160, "P0000002.JPG"}}));
  const auto references = stage.Records<shared::PhotoFileRecord>("Photo1File.BIN");
  ASSERT_EQ(references.size(), 1u);
  EXPECT_EQ(references[0].found, 0);
  EXPECT_EQ(stage.Findings(165), (std::vector<Finding>{{references[0].idx, "参考図ファイル名", 165, "D0000001.JPG"}}));
}

TEST(PhotoRules, ReferenceDrawingNames) {
  // The base is D and seven digits in the editions shown, so D000001 is one digit short. What
  // varies is the extension: the four-letter JPEG fails for H2209 and passes for H2803.
  EXPECT_TRUE(IsReferenceDrawingFileName("", "D0000001.JPG"));
  EXPECT_FALSE(IsReferenceDrawingFileName("H2209", "D0000001.JPEG"));
  EXPECT_TRUE(IsReferenceDrawingFileName("H2803", "D0000001.JPEG"));
  EXPECT_FALSE(IsReferenceDrawingFileName("R0203", "D000001.JPG"));
  EXPECT_FALSE(IsReferenceDrawingFileName("R0203", "P0000001.JPG"));
  EXPECT_FALSE(IsReferenceDrawingFileName("R0503", "D0000001"));
  EXPECT_FALSE(IsReferenceDrawingFileName("R0503", "D000000a.JPG"));
  // Upper-case letters may stand among the digits after the P.
  EXPECT_TRUE(IsPhotoFileName(kLumaAPolicy, "", "P0A00001.JPG"));
  EXPECT_FALSE(IsPhotoFileName(kLumaAPolicy, "H2209", "P0000001.jpg"));
  // R0503 allows a short base and an extension of up to four letters, so TIFF passes and TIFFS
  // does not. The leading P is still required.
  EXPECT_TRUE(IsPhotoFileName(kLumaAPolicy, "R0503", "P1.TIFF"));
  EXPECT_FALSE(IsPhotoFileName(kLumaAPolicy, "R0503", "P1.TIFFS"));
  EXPECT_FALSE(IsPhotoFileName(kLumaAPolicy, "R0503", "Q0000001.JPG"));
}

}  // namespace
}  // namespace varnel::drawing_photo::testing
