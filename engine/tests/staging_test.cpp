#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/editions.h"
#include "engine/staging.h"
#include "engine_fixture.h"
#include "platform/text_parts.h"
#include "platform/xml.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

class StagingTest : public EngineFixture {
 protected:
  StagingTables staging_;
};

TEST_F(StagingTest, KindComesFromTheManagementFilePresent) {
  WriteText(media_ / "INDEX_C.XML", "<a/>");
  EXPECT_EQ(GetIndexKind(engine_), "C");
  WriteText(media_ / "index_d.xml", "<a/>");
  EXPECT_EQ(GetIndexKind(engine_), "D");  // both present, none chosen
  engine_.state.IndexFilePath = (media_ / "INDEX_C.XML").string();
  EXPECT_EQ(GetIndexKind(engine_), "C");
  engine_.state.IndexFilePath = (media_ / "OTHER.XML").string();
  EXPECT_EQ(GetIndexKind(engine_), "");
}

TEST_F(StagingTest, LoadsTheTablesOfTheKind) {
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "header\n"
            "C,INDEX_C.XML,N,INDE_C04.DTD,04,H2005\n"
            "D,INDEX_D.XML,N,INDE_D04.DTD,04,H2005\n"
            "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN04.DTD,04,H2005\n"
            "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN05.DTD,05,H2209\n"
            "[EOF]\n"
            "C,IGNORED.XML,N,X.DTD,1,H2005\n");
  ASSERT_TRUE(LoadXmlFileTables(engine_, staging_));
  ASSERT_EQ(staging_.xmlFiles.size(), 2u);
  EXPECT_EQ(staging_.xmlFiles[1].XMLName, "PLAN\\PLAN.XML");
  EXPECT_EQ(staging_.dtdFiles.size(), 3u);
  EXPECT_EQ(staging_.workCdFolders, (std::vector<std::string>{"PLAN", "PLAN"}));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StagingTest, MissingOrShortTableGivesTheMessage) {
  for (const char* table : {"", "header\nC,INDEX_C.XML,N\n[EOF]\n"}) {
    boxes_.clear();
    staging_.xmlFiles.clear();
    std::filesystem::remove(program_ / "CheckFile" / "XMLKanriList.CSV");
    if (*table) WriteText(program_ / "CheckFile" / "XMLKanriList.CSV", table);
    EXPECT_FALSE(LoadXmlFileTables(engine_, staging_));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "CheckFile\\XMLKanriList.CSVがないか、空です。");
    EXPECT_EQ(boxes_[0].caption, "メッセージ");
  }
  // A short line of the other kind does not matter.
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV", "h\nD,INDEX_D.XML\nC,INDEX_C.XML,N,I.DTD\n[EOF]\n");
  EXPECT_TRUE(LoadXmlFileTables(engine_, staging_));
}

TEST_F(StagingTest, StagingKeepsTheFirstMediumsCopyInTheTablesSpelling) {
  CopyCheckFile("XMLKanriList.CSV");
  ASSERT_TRUE(LoadXmlFileTables(engine_, staging_));
  // Every DTD the table names for the kind, the plan's in a spelling of its own.
  for (const auto& dtd : staging_.dtdFiles) {
    const std::string name = platform::FileNamePart(dtd.DTDName);
    if (name != "PLAN04.DTD") WriteText(program_ / "DtdLib" / name, "<!ELEMENT a EMPTY>");
  }
  WriteText(program_ / "DtdLib" / "plan04.dtd", "<!ELEMENT a EMPTY>");
  WriteText(media_ / "plan" / "Plan.xml", "first");
  CopyXmlAndDtdToWork(engine_, staging_);
  EXPECT_EQ(ReadText(engine_.WorkCdPath("PLAN\\PLAN.XML")), "first");
  EXPECT_TRUE(std::filesystem::exists(engine_.WorkCdPath("PLAN\\plan04.dtd")));
  EXPECT_FALSE(std::filesystem::exists(engine_.WorkCdPath("INDEX_C.XML")));

  const auto second = root_ / "media2";
  WriteText(second / "PLAN" / "PLAN.XML", "second");
  engine_.state.MediaRoot = second.string() + "/";
  CopyXmlAndDtdToWork(engine_, staging_);
  EXPECT_EQ(ReadText(engine_.WorkCdPath("PLAN\\PLAN.XML")), "first");
  EXPECT_TRUE(ExistsOnMedia(engine_, "plan\\plan.xml"));
  EXPECT_FALSE(ExistsOnMedia(engine_, "MEET\\MEET.XML"));
}

// The outside scan leaves what it read of the medium; the staging takes that instead of
// reading the medium again, but only a copy of the file as it still is: a copy whose size or
// time differs from the medium's file is of another file, and the medium is read.
TEST_F(StagingTest, StagingTakesTheScansCopyOfTheFileAsItIs) {
  CopyCheckFile("XMLKanriList.CSV");
  ASSERT_TRUE(LoadXmlFileTables(engine_, staging_));
  for (const auto& dtd : staging_.dtdFiles) WriteText(program_ / "DtdLib" / platform::FileNamePart(dtd.DTDName), "<!ELEMENT a EMPTY>");
  const auto scanFolder = root_ / "temp" / "TMP_C_SCAN";
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* what;
    const char* copy;  // same length as the medium's "medium" unless said
    bool sameTime;
    const char* staged;
  };
  const Case cases[] = {
      {"the scan's copy of the file", "scanne", true, "scanne"},
      {"a copy of another time", "scanne", false, "medium"},
      {"a copy of another size", "scanned", true, "medium"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(engine_.WorkCdPath(""));
    std::filesystem::remove_all(scanFolder);
    WriteText(media_ / "plan" / "Plan.xml", "medium");
    std::filesystem::last_write_time(media_ / "plan" / "Plan.xml", past);
    const auto copy = scanFolder / "PLAN" / "PLAN.XML";
    WriteText(copy, c.copy);
    std::filesystem::last_write_time(copy, c.sameTime ? past : past + std::chrono::seconds(1));
    CopyXmlAndDtdToWork(engine_, staging_);
    EXPECT_EQ(ReadText(engine_.WorkCdPath("PLAN\\PLAN.XML")), c.staged) << c.what;
    // A copy taken is gone; one of another file stays for nobody.
    EXPECT_EQ(std::filesystem::exists(copy), std::string(c.staged) == "medium") << c.what;
  }
  // The scan's copies go with the pass over the medium.
  WriteText(scanFolder / "INDEX_C.XML", "left");
  { const ScanCopies pass(engine_); }
  EXPECT_FALSE(std::filesystem::exists(scanFolder));
}

// The folders and DTDs of a kind are staged once its folder is on a medium of the run: the
// first medium holds PLAN only, the second brings BORING (a file named like a folder is no
// folder), and the root's DTDs are always staged.
TEST_F(StagingTest, FoldersAndDtdsOfTheKindsOnTheMediaAreStaged) {
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "header\n"
            "C,INDEX_C.XML,N,INDE_C04.DTD,04,H2005\n"
            "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN04.DTD,04,H2005\n"
            "C,BORING\\BORING.XML,BORING,BORING\\BRG0200.DTD,2.00,H2810\n"
            "C,BORING\\DATA\\BED0000.XML,BORING\\DATA,BORING\\DATA\\BED0400.DTD,4.00,H2810\n"
            "C,MEET\\MEET.XML,MEET,MEET\\MEET04.DTD,04,H2005\n"
            "[EOF]\n");
  for (const char* dtd : {"INDE_C04.DTD", "PLAN04.DTD", "BRG0200.DTD", "BED0400.DTD", "MEET04.DTD"}) {
    WriteText(program_ / "DtdLib" / dtd, "<!ELEMENT a EMPTY>");
  }
  ASSERT_TRUE(LoadXmlFileTables(engine_, staging_));
  WriteText(media_ / "PLAN" / "PLAN.XML", "<a/>");
  WriteText(media_ / "MEET", "a file, no folder");
  CopyXmlAndDtdToWork(engine_, staging_);
  const auto staged = [&](const char* path) { return std::filesystem::exists(engine_.WorkCdPath(path)); };
  EXPECT_TRUE(staged("INDE_C04.DTD"));
  EXPECT_TRUE(staged("PLAN\\PLAN04.DTD"));
  EXPECT_FALSE(staged("BORING"));
  EXPECT_FALSE(staged("MEET"));

  const auto second = root_ / "media2";
  WriteText(second / "boring" / "data" / "BED0001.XML", "<a/>");
  engine_.state.MediaRoot = second.string() + "/";
  CopyXmlAndDtdToWork(engine_, staging_);
  EXPECT_TRUE(staged("BORING\\BRG0200.DTD"));
  EXPECT_TRUE(staged("BORING\\DATA\\BED0400.DTD"));
  EXPECT_TRUE(staged("PLAN\\PLAN04.DTD"));
  EXPECT_FALSE(staged("MEET"));
}

// A parse loads the DTD its DOCTYPE names and no other: where the scan read that name for the
// staged bytes, the DTD is staged alone, unless it names other files itself; an XML the scan
// did not read, or one naming a DTD elsewhere or one the program lacks, has every DTD of its
// folder staged.
TEST_F(StagingTest, TheDtdADoctypeNamesIsStagedAloneWhereTheScanReadIt) {
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "header\n"
            "C,INDEX_C.XML,N,INDE_C04.DTD,04,H2005\n"
            "C,INDEX_C.XML,N,INDE_C05.DTD,05,H2209\n"
            "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN04.DTD,04,H2005\n"
            "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN05.DTD,05,H2209\n"
            "[EOF]\n");
  for (const char* dtd : {"INDE_C04.DTD", "INDE_C05.DTD", "PLAN04.DTD"}) WriteText(program_ / "DtdLib" / dtd, "<!ELEMENT a EMPTY>");
  ASSERT_TRUE(LoadXmlFileTables(engine_, staging_));
  const auto scanFolder = root_ / "temp" / "TMP_C_SCAN";
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  WriteText(media_ / "INDEX_C.XML", "<a/>");
  WriteText(media_ / "PLAN" / "PLAN.XML", "<a/>");
  std::filesystem::last_write_time(media_ / "PLAN" / "PLAN.XML", past);
  struct Case {
    const char* what;
    const char* doctype;  // the scan's; null: the scan did not read the file
    const char* plan05;   // the program's PLAN05.DTD
    bool plan04Staged;
  };
  const Case cases[] = {
      {"named by the scan", "PLAN05.DTD", "<!ELEMENT a EMPTY>", false},
      {"named in other letters", "plan05.dtd", "<!ELEMENT a EMPTY>", false},
      {"not read by the scan", nullptr, "<!ELEMENT a EMPTY>", true},
      {"named in another folder", "../PLAN05.DTD", "<!ELEMENT a EMPTY>", true},
      {"named, but not the program's", "PLAN09.DTD", "<!ELEMENT a EMPTY>", true},
      {"named, naming another file", "PLAN05.DTD", "<!ENTITY % part SYSTEM \"PART.DTD\"> %part;", true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(engine_.WorkCdPath(""));
    std::filesystem::remove_all(scanFolder);
    WriteText(program_ / "DtdLib" / "PLAN05.DTD", c.plan05);
    engine_.state.scanDoctypes.clear();
    if (c.doctype != nullptr) {
      WriteText(scanFolder / "PLAN" / "PLAN.XML", "<a/>");
      std::filesystem::last_write_time(scanFolder / "PLAN" / "PLAN.XML", past);
      engine_.state.scanDoctypes["PLAN\\PLAN.XML"] = c.doctype;
    }
    ASSERT_TRUE(CopyXmlAndDtdToWork(engine_, staging_)) << c.what;
    EXPECT_TRUE(std::filesystem::exists(engine_.WorkCdPath("PLAN\\PLAN05.DTD"))) << c.what;
    EXPECT_EQ(std::filesystem::exists(engine_.WorkCdPath("PLAN\\PLAN04.DTD")), c.plan04Staged) << c.what;
    // The management file was not read by the scan: both of its DTDs.
    EXPECT_TRUE(std::filesystem::exists(engine_.WorkCdPath("INDE_C04.DTD"))) << c.what;
    EXPECT_TRUE(std::filesystem::exists(engine_.WorkCdPath("INDE_C05.DTD"))) << c.what;
  }
}

// An XML of the medium is there only as a regular file inside the medium (a link to one
// included): a pipe, a dangling link or a link out of the medium is as good as missing, and
// the run tells it so, never asking the plug-in to read it.
TEST_F(StagingTest, OnlyARegularFileIsOnTheMedium) {
  WriteText(media_ / "PLAN" / "PLAN.XML", "<a/>");
  WriteText(root_ / "outside" / "MEET.XML", "<a/>");
  std::filesystem::create_symlink(media_ / "PLAN" / "PLAN.XML", media_ / "PLAN" / "LINKED.XML");
  std::filesystem::create_symlink(media_ / "PLAN" / "GONE.XML", media_ / "PLAN" / "DANGLING.XML");
  std::filesystem::create_symlink(root_ / "outside" / "MEET.XML", media_ / "PLAN" / "OUTSIDE.XML");
  ASSERT_EQ(::mkfifo((media_ / "PLAN" / "PIPE.XML").c_str(), 0600), 0);
  std::filesystem::create_directories(media_ / "PLAN" / "FOLDER.XML");
  const std::pair<const char*, bool> cases[] = {
      {"PLAN\\PLAN.XML", true},      {"PLAN\\LINKED.XML", true},   {"PLAN\\DANGLING.XML", false},
      {"PLAN\\OUTSIDE.XML", false},  {"PLAN\\PIPE.XML", false},    {"PLAN\\FOLDER.XML", false},
  };
  for (const auto& [xml, present] : cases) EXPECT_EQ(ExistsOnMedia(engine_, xml), present) << xml;
}

class PatchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
    WriteDtd();
  }
  void WriteDtd() {
    WriteText(media_ / "INDE_C07.DTD",
              "<!ELEMENT 基礎情報 (メディア番号, 写真フォルダ名?, 台帳フォルダ名?, 台帳オリジナルファイルフォルダ情報*)>\n");
  }
  void StageIndex(const std::string& standard, const std::string& body) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n"
                             "<!DOCTYPE constdata SYSTEM \"INDE_C07.DTD\">\n"
                             "<constdata DTD_version=\"07\"><適用要領基準>" + standard + "</適用要領基準>" + body +
                             "</constdata>";
    WriteText(media_ / "INDEX_C.XML", text);
    WriteText(engine_.WorkPath("INDEX_C.XML"), text);
  }
};

TEST_F(PatchTest, CompactFileGetsTheGroupRightAfterTheClosingTag) {
  StageIndex("土木202003-01", "<基礎情報><メディア番号>1</メディア番号><台帳フォルダ名>REG01</台帳フォルダ名></基礎情報>");
  PatchRegisterOrgFolderInfo(engine_);
  const std::string text = ReadText(engine_.WorkPath("INDEX_C.XML"));
  EXPECT_NE(text.find("<台帳フォルダ名>REG01</台帳フォルダ名>\r\n<台帳オリジナルファイルフォルダ情報>\r\n"
                      "<台帳オリジナルファイルフォルダ名/>\r\n<台帳オリジナルファイルフォルダ日本語名/>\r\n"
                      "</台帳オリジナルファイルフォルダ情報>\r\n</基礎情報>"),
            std::string::npos)
      << text;
  EXPECT_FALSE(engine_.state.IndexCDtdWrong);
  platform::InitXml();
  platform::XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  EXPECT_TRUE(platform::ParseXmlFile(engine_.WorkPath("INDEX_C.XML"), options).wellFormed);
}

TEST_F(PatchTest, LaterEditionIsRepairedAndFlagged) {
  StageIndex("土木202103-01", "<基礎情報>\n<台帳フォルダ名/>\n</基礎情報>");
  PatchRegisterOrgFolderInfo(engine_);
  EXPECT_TRUE(engine_.state.IndexCDtdWrong);
  EXPECT_NE(ReadText(engine_.WorkPath("INDEX_C.XML")).find("<台帳フォルダ名/>\r\n<台帳オリジナルファイルフォルダ情報>"),
            std::string::npos);
}

TEST_F(PatchTest, FileWithTheGroupIsOnlyRewritten) {
  StageIndex("土木202003-01",
             "<基礎情報><台帳フォルダ名>R</台帳フォルダ名><台帳オリジナルファイルフォルダ情報/></基礎情報>");
  PatchRegisterOrgFolderInfo(engine_);
  EXPECT_EQ(FindAllCaseless(ReadText(engine_.WorkPath("INDEX_C.XML")), "<台帳オリジナルファイルフォルダ情報"), 1);
}

TEST_F(PatchTest, OtherKindsAndEditionsAreLeftAlone) {
  StageIndex("土木202003-01", "<基礎情報><台帳フォルダ名>R</台帳フォルダ名></基礎情報>");
  engine_.state.CheckKind = "D";
  PatchRegisterOrgFolderInfo(engine_);
  EXPECT_EQ(FindAllCaseless(ReadText(engine_.WorkPath("INDEX_C.XML")), "オリジナル"), 0);
}

// A medium's DTD or management file beyond what the parsers take is not read whole for the
// repair (files made that large without writing them); the work copy stays as staged.
TEST_F(PatchTest, FilesBeyondTheParsersLimitsAreNotRead) {
  const std::string body = "<基礎情報><台帳フォルダ名>R</台帳フォルダ名></基礎情報>";
  for (const auto& [file, size] : {std::pair{"INDE_C07.DTD", platform::kMaxXmlDtdBytes + 1},
                                   std::pair{"INDEX_C.XML", platform::kMaxXmlFileBytes + 1}}) {
    SCOPED_TRACE(file);
    WriteDtd();
    StageIndex("土木202003-01", body);
    std::filesystem::resize_file(media_ / file, size);
    const std::string staged = ReadText(engine_.WorkPath("INDEX_C.XML"));
    PatchRegisterOrgFolderInfo(engine_);
    EXPECT_EQ(ReadText(engine_.WorkPath("INDEX_C.XML")), staged);
  }
}

TEST(FindAllCaselessTest, CountsWithoutOverlap) {
  EXPECT_EQ(FindAllCaseless("aAaA", "aa"), 2);
  EXPECT_EQ(FindAllCaseless("abc", ""), 0);
  EXPECT_EQ(FindAllCaseless("ＡＢ ａｂ", "ａｂ"), 2);
}

}  // namespace
}  // namespace varnel::engine::testing

namespace varnel::engine::testing {
namespace {

// Every DTD the shipped table names is shipped, and the management-file DTDs are all there.
TEST(ShippedData, TableRowsHaveTheirDtds) {
  const std::filesystem::path data = varnel::DataFolderUnderTest();
  const auto rows = ReadKanriList(data / "CheckFile" / "XMLKanriList.CSV");
  ASSERT_TRUE(rows);
  for (const char* kind : {"C", "D"}) {
    bool index = false;
    for (const auto& row : *rows) index = index || (row.kind == kind && row.xmlPath == std::string("INDEX_") + kind + ".XML");
    EXPECT_TRUE(index) << kind;
  }
  for (const auto& row : *rows) {
    ASSERT_GE(row.fieldCount, 6u) << row.xmlPath;
    const auto name = row.dtdPath.substr(row.dtdPath.find_last_of('\\') + 1);
    EXPECT_TRUE(std::filesystem::exists(data / "DtdLib" / name)) << name;
  }
  for (const char* kind : {"C", "D"}) {
    for (int nn = 4; nn <= 9; ++nn) {
      const auto name = std::string("INDE_") + kind + "0" + std::to_string(nn) + ".DTD";
      EXPECT_TRUE(std::filesystem::exists(data / "DtdLib" / name)) << name;
    }
  }
}

}  // namespace
}  // namespace varnel::engine::testing
