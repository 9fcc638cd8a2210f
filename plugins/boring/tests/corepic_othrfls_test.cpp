// COREPIC.XML and OTHRFLS.XML through real plug-in loads: their codes, the core depths
// against the borings of BedFile.BIN, and the existence of the listed files.
#include <gtest/gtest.h>

#include "boring/corepic.h"
#include "boring/othrfls.h"
#include "boring/traits.h"
#include "boring_stage.h"
#include "shared/boring_records.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

using testing::BoringStage;
using testing::Code;
using testing::Codes;
using testing::E;
using testing::Group;
using testing::Join;

// BedFile.BIN with borings of the given serials and lengths.
void WriteBorings(BoringStage& stage, const std::vector<std::pair<std::string, std::string>>& borings) {
  // The size must match the stage's edition, since the records are laid end to end and read back
  // by size.
  const std::size_t size = stage.edition() == "H2810" ? 828 : 812;
  std::string bytes;
  for (const auto& [serial, length] : borings) {
    // Only the serial and length matter to the core photo rules; the fields not set here keep
    // their defaults.
    shared::BedFileRecord r;
    r.mno = 1;
    r.data = "BED" + serial + ".XML";
    r.brNo = serial;
    r.length = length;
    const auto b = shared::EncodeBedFile(r, size);
    bytes.append(b.begin(), b.end());
  }
  testing::WriteBytes(stage.work() / "BedFile.BIN", bytes);
}

// The defaults draw no finding next to a boring 1 of 20 m: the name holds boring 0001 and photo
// 001, and the depths of 0 to 5 m fit in its length.
struct Photo {
  std::string file = "C0001001.JPG";
  std::string serial = "1";
  std::string top = "0.00";
  std::string bottom = "5.00";
  std::string date = "2020-04-01";
  std::string time = "09:30";
};

// The guideline default suits H2810 and kind C, the combination the core photo tests load.
std::vector<std::string> CorepicBody(const std::vector<Photo>& photos, const std::string& guideline = "土木201610-01") {
  std::vector<std::string> body = Group("基礎情報", {E("適用要領基準", guideline)});
  for (const auto& p : photos)
    body = Join({body, Group("デジタルコア写真情報",
                             {E("写真ファイル名", p.file), E("ボーリング名", "No.1"), E("ボーリング連番", p.serial),
                              E("コア上端深度", p.top), E("コア下端深度", p.bottom), E("撮影年月日", p.date),
                              E("撮影時間", p.time)})});
  return body;
}

// Runs one photo per case against the borings of BedFile.BIN and expects the exact codes in order.
TEST(Corepic, Codes) {
  struct Case {
    const char* label;
    std::function<void(Photo&)> change;
    std::vector<Code> codes;
    // False leaves the file unwritten, which has the same effect as a boring that is not in it:
    // 160, and 220 because there is no length to hold the bottom depth against.
    bool bedFile = true;
  };
  // Serials compare as numbers: 12 fits C0012003 and 1 finds the stored 0001, while 112 fits
  // neither the name nor a boring. A bottom equal to the top or to the length passes, so 20.00 is
  // accepted and 20.01 gets 220. A top that is not a number draws 210 and also fails the
  // comparison, which adds 200 on the bottom.
  const std::vector<Case> cases = {
      {"valid", [](Photo&) {}, {}},
      {"serial 12 of C0012003", [](Photo& p) { p.file = "C0012003.JPG"; p.serial = "12"; }, {}},
      {"serial 112 of C0012003", [](Photo& p) { p.file = "C0012003.JPG"; p.serial = "112"; }, {{"112", 150}, {"112", 160}, {"5.00", 220}}},
      {"lower-case name", [](Photo& p) { p.file = "c0001001.jpg"; }, {{"c0001001.jpg", 110}}},
      {"base of nine characters", [](Photo& p) { p.file = "C00010014.JPG"; }, {{"C00010014.JPG", 110}}},
      {"R photo", [](Photo& p) { p.file = "R0001001.JPG"; }, {}},
      {"equal depths", [](Photo& p) { p.top = "5.00"; }, {}},
      {"bottom above top", [](Photo& p) { p.top = "6"; }, {{"5.00", 200}}},
      {"top not a number", [](Photo& p) { p.top = "x"; }, {{"x", 210}, {"5.00", 200}}},
      {"bottom at the boring's length", [](Photo& p) { p.bottom = "20.00"; }, {}},
      {"bottom beyond it", [](Photo& p) { p.bottom = "20.01"; }, {{"20.01", 220}}},
      {"boring not in BedFile.BIN", [](Photo& p) { p.serial = "3"; p.file = "C0003001.JPG"; },
       {{"3", 160}, {"5.00", 220}}},
      {"no BedFile.BIN", [](Photo&) {}, {{"1", 160}, {"5.00", 220}}, false},
      {"date", [](Photo& p) { p.date = "2020-4-1"; }, {{"2020-4-1", 130}}},
      {"time of four characters", [](Photo& p) { p.time = "9:30"; }, {{"9:30", 140}}},
      {"time past the day", [](Photo& p) { p.time = "25:00"; }, {{"25:00", 140}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    // Written before the parse, which looks the serial up there. The stored serials are padded in
    // two records and plain in the third, so both spellings are tried.
    if (c.bedFile) WriteBorings(stage, {{"0001", "20.00"}, {"0002", "30"}, {"12", "30"}});
    Photo p;
    c.change(p);
    stage.StageCorepic(CorepicBody({p}));
    const auto r = stage.Parse("MSXMLParsingBoringCorepic", "BORING\\PIC\\COREPIC.XML");
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Codes(stage.Rows(), 100), c.codes);
  }
}

// The repeat is reported once, on the second photo, but both stay in the work file, so the
// existence pass reports the missing file once for each.
TEST(Corepic, RepeatedPhotoIsListedTwiceAndMissingTwice) {
  BoringStage stage("H2810");
  WriteBorings(stage, {{"1", "20"}});
  stage.StageCorepic(CorepicBody({Photo{}, Photo{}}));
  stage.Parse("MSXMLParsingBoringCorepic", "BORING\\PIC\\COREPIC.XML");
  EXPECT_EQ(Codes(stage.Rows(), 100), (std::vector<Code>{{"C0001001.JPG", 115}}));
  ASSERT_EQ(stage.Dump("FileRef", "BoringCorepicFile.BIN").size(), 2u);
  // The list holds a different photo of the same boring, so neither record can be found.
  const auto r = stage.Exists("FileExistsCheckBoringCorepic", {"<1*C0001002.JPG>"}, 1);
  EXPECT_EQ(r.result, 0);
  int missing = 0;
  // Adding the condition counts the rows for which it holds.
  for (const auto& row : stage.Rows()) missing += row.err == 120 && row.name == "写真ファイル名";
  EXPECT_EQ(missing, 2);
}

// There is no default guideline because the allowed file extensions depend on it, and each caller
// has to choose.
std::vector<std::string> OthrflsBody(const std::vector<std::string>& files, const std::string& guideline) {
  std::vector<std::string> body = Group("基礎情報", {E("適用要領基準", guideline)});
  for (const auto& f : files) body = Join({body, Group("その他電子情報", {E("電子データファイル名", f)})});
  return body;
}

TEST(Othrfls, Codes) {
  struct Case {
    const char* edition;
    const char* kind;
    const char* guideline;
    std::vector<std::string> files;
    std::vector<Code> codes;
  };
  // The guideline, not the edition, decides on .DOCX: H2012 refuses it under 土木200812-01 and takes
  // it under 土木201603-01. A name without an extension gets the same code 100. Repeats are found
  // regardless of case, so d_list1.txt draws 100 for its spelling and 120 for repeating
  // D_LIST1.TXT.
  const std::vector<Case> cases = {
      {"H2810", "C", "土木201610-01", {"OTHER001.DOCX"}, {}},
      {"H2810", "E", "電通200406-01", {"OTHER001.DOCX"}, {{"OTHER001.DOCX", 100}}},
      {"H2012", "C", "土木200812-01", {"OTHER001.DOCX"}, {{"OTHER001.DOCX", 100}}},
      {"H2012", "C", "土木201603-01", {"OTHER001.DOCX"}, {}},
      {"H2810", "C", "土木201610-01", {"README"}, {{"README", 100}}},
      {"H2810", "C", "土木201610-01", {"D_LIST1.TXT", "d_list1.txt"}, {{"d_list1.txt", 100}, {"d_list1.txt", 120}}},
      {"H2810", "C", "土木200812-01", {"KENTEI.PDF"}, {{"土木200812-01", 130}}},
      {"H2810", "M", "土木201610-01", {"KENTEI.PDF"}, {{"土木201610-01", 150}}},
  };
  for (const auto& c : cases) {
    // The label uses the first file name, so each case needs at least one file.
    SCOPED_TRACE(std::string(c.edition) + " " + c.kind + " " + c.files.front());
    BoringStage stage(c.edition);
    stage.StageOthrfls(OthrflsBody(c.files, c.guideline));
    const auto r = stage.Parse("MSXMLParsingBoringOthrfls", "BORING\\OTHRS\\OTHRFLS.XML", c.kind);
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Codes(stage.Rows(), 100), c.codes);
  }
}

// An empty name leaves no record here, unlike the log names of BORING.XML, where it is listed. The
// existence pass therefore has only KENTEI.PDF to look for.
TEST(Othrfls, EmptyNameIsNotListed) {
  BoringStage stage("H2810");
  stage.StageOthrfls(OthrflsBody({"", "KENTEI.PDF"}, "土木201610-01"));
  stage.Parse("MSXMLParsingBoringOthrfls", "BORING\\OTHRS\\OTHRFLS.XML");
  const auto listed = stage.Dump("FileRef", "BoringOthrflsFile.BIN");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].at("Data"), "KENTEI.PDF");
  stage.Exists("FileExistsCheckBoringOthrfls", {"<1*OTHER.PDF>"}, 1);
  const auto rows = stage.Rows();
  ASSERT_FALSE(rows.empty());
  // The last row is the one the existence pass added; rows of the parse, if there are some, come
  // before it.
  EXPECT_EQ(rows.back().err, 110);
  EXPECT_EQ(rows.back().data, "KENTEI.PDF");
  EXPECT_EQ(rows.back().fname, "BORING\\OTHRS\\OTHRFLS.XML");
}

TEST(CorepicNames, Rules) {
  // C or R, four digits for the boring and three for the photo, then an extension of one to three
  // characters, which is why .J passes.
  for (const char* ok : {"C0001001.JPG", "R9999999.TIF", "C0012003.J"}) EXPECT_TRUE(IsCorePhotoName(ok)) << ok;
  // Neither number may be all zeros, the extension is required and may not have four characters,
  // and lower case is refused.
  for (const char* bad : {"C0000001.JPG", "C0001000.JPG", "X0001001.JPG", "C0001001", "C0001001.JPEG", "c0001001.JPG",
                          "C00010014.JPG"})
    EXPECT_FALSE(IsCorePhotoName(bad)) << bad;
  // Five characters with a colon in the middle, from 00:00 to 23:59. The leading zero is required,
  // so 9:30 fails while 09:30 passes.
  for (const char* ok : {"00:00", "09:30", "23:59"}) EXPECT_TRUE(IsTimeOfDay(ok)) << ok;
  for (const char* bad : {"9:30", "24:00", "09:60", "0930", "09.30", "ab:cd"}) EXPECT_FALSE(IsTimeOfDay(bad)) << bad;
}

}  // namespace
}  // namespace varnel::boring
