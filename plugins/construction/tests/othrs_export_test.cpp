// The other-documents checker through real plug-in loads: its codes, the conditionally
// required rows, the naming editions, FenraB's as-built rules on both sides of
// 2021-04-01, and the existence check with its work file read back by workfile-dump.
#include <gtest/gtest.h>

#include "../../frame/tests/folder_xml_stage.h"

namespace varnel::construction {
namespace {

using frame::testing::Finding;
using frame::testing::FolderXmlStage;

const std::string kFile = "オリジナルファイル名";
const std::string kSub = "その他サブフォルダ名";
const std::string kSoft = "オリジナルファイル作成ソフトバージョン情報";

std::vector<std::string> File(const std::string& serial, const std::string& name, const std::string& soft = "X",
                              const std::string& jp = "") {
  std::vector<std::string> l = {"<オリジナルファイル情報>", "<シリアル番号>" + serial + "</シリアル番号>",
                                "<オリジナルファイル名>" + name + "</オリジナルファイル名>"};
  if (!jp.empty()) l.push_back("<オリジナルファイル日本語名>" + jp + "</オリジナルファイル日本語名>");
  l.push_back("<" + kSoft + ">" + soft + "</" + kSoft + ">");
  l.push_back("<オリジナルファイル内容>内容</オリジナルファイル内容>");
  l.push_back("</オリジナルファイル情報>");
  return l;
}

std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  return frame::testing::Join(parts);
}

// Two ORG sub-folders, a repeated one and a malformed one; element numbers in comments.
std::vector<std::string> CodesBody() {
  return Lines({{"<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">", "<その他資料情報>", "<資料名>資料A</資料名>"},  // 1-4
                File("1", "A.PDF"),                                                      // 5-9
                File("01", "a.pdf", ""),                                                 // 10-14
                {"</その他資料情報>", "</サブフォルダ情報>"},
                {"<サブフォルダ情報>", "<" + kSub + ">ORG002</" + kSub + ">", "<その他資料情報>", "<資料名>資料B</資料名>"},  // 15-18
                File("1", "A.PDF"),                                                      // 19-23
                {"</その他資料情報>", "</サブフォルダ情報>"},
                {"<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">", "</サブフォルダ情報>"},  // 24-25
                {"<サブフォルダ情報>", "<" + kSub + ">ORG01</" + kSub + ">", "</サブフォルダ情報>"}});  // 26-27
}

TEST(OthrsParse, CodesOfSubFoldersFilesAndSerials) {
  FolderXmlStage stage("OTHRS\\OTHRS.XML", "OTHRS05.DTD", "H2209");
  stage.StageIndex("INDEX_C.XML", {{"適用要領基準", "土木201903-01"}});
  stage.WriteMaster({{"その他オリジナルファイルフォルダ名", "OTHRS/ORG001"}});
  stage.StageXml("othrsdata", "05", CodesBody());
  const auto r = stage.Parse("FenraB", "MSXMLParsingOthrs");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  const std::vector<Finding> expected = {
      {1, 11, "シリアル番号", 150, "01", 1, 7, 0},
      {1, 12, kFile, 2, "a.pdf", 3, 127, 0},
      {1, 12, kFile, 120, "a.pdf"},        // the same name in the same sub-folder, letter case ignored
      {1, 12, kFile, 165, "a.pdf", 3, 127, 0},  // the naming edition H3103 is set
      {1, 14, kSoft, 1, "", 4, 254, 0},    // "S": its group has text; reported under the next element
      {1, 16, kSub, 110, "ORG002", 3, 6, 0},
      {1, 25, kSub, 170, "ORG001"},
      {1, 27, kSub, 100, "ORG01", 3, 6, 0},
  };
  EXPECT_EQ(stage.Findings(), expected);
  EXPECT_EQ(r.count, 8);

  // The file list keeps each file with its kind, title and sub-folder; the existence
  // check finds a file on medium 2 only, and one that no medium has.
  const auto e = stage.Exists("FenraB", "FileExistsCheckOthrs", "<2*ORG001\\A.PDF><1*ORG002>", 2);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  EXPECT_EQ(e.result, 0);
  const auto records = stage.Dump("SiryoOrgFile", "OthrsOrgFile.BIN");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].at("IDX"), "7");
  EXPECT_EQ(records[0].at("FOUND"), "2");
  EXPECT_EQ(records[0].at("Text2"), "資料A");
  EXPECT_EQ(records[0].at("Text3"), "ORG001");
  EXPECT_EQ(records[1].at("FOUND"), "2");
  EXPECT_EQ(records[2].at("FOUND"), "0");
  EXPECT_EQ(records[2].at("Text3"), "ORG002");
  const auto rows = stage.Findings();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[6], (Finding{1, 21, kFile, 130, "A.PDF"}));  // the file alone
  EXPECT_EQ(stage.Records<shared::SiryoOrgFileRecord>("SirialOthrsFile.BIN").size(), 3u);
}

// The file-name rule by the naming edition of the plug-in.
TEST(OthrsParse, FileNameRuleByNamingEdition) {
  struct Case {
    const char* plugin;
    const char* edition;
    const char* dtd;
    const char* version;
    const char* guideline;
    std::string name;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"FenraC", "H3103", "OTHRS06.DTD", "06", "土木201903-01", "ABCDEFGH.DOCX", {}},
      {"FenraC", "H3103", "OTHRS06.DTD", "06", "土木202003-01", "ABCDEFGH.DOCX", {160}},  // not in FenraC's table
      {"FenraB", "H2209", "OTHRS05.DTD", "05", "土木202003-01", "ABCDEFGH." + std::string(55, 'X'), {}},
      {"FenraB", "H2209", "OTHRS05.DTD", "05", "土木202003-01", "ABCDEFGHI.PDF", {165}},
      {"FenraA", "H2005", "OTHRS04.DTD", "04", "土木201903-01", "ABCDEFGH.DOC", {}},
      {"FenraA", "H2005", "OTHRS04.DTD", "04", "土木201903-01", "ABCDEFGH.DOCX", {160}},  // the guideline is never read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.guideline + " " + c.name);
    FolderXmlStage stage("OTHRS\\OTHRS.XML", c.dtd, c.edition);
    stage.StageIndex("INDEX_C.XML", {{"適用要領基準", c.guideline}});
    stage.WriteMaster({{"その他オリジナルファイルフォルダ名", "OTHRS/ORG001"}});
    stage.StageXml("othrsdata", c.version,
                   Lines({{"<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">", "<その他資料情報>", "<資料名>資料</資料名>"},
                          File("1", c.name), {"</その他資料情報>", "</サブフォルダ情報>"}}));
    const auto r = stage.Parse(c.plugin, "MSXMLParsingOthrs");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(stage.Codes(), c.codes);
  }
}

// FenraB's as-built sub-folders (element numbers in comments; the rows carry the last).
std::vector<std::string> AsBuiltBody() {
  return Lines({{"<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">",
                 "<その他サブフォルダ日本語名>TS出来形管理</その他サブフォルダ日本語名>", "<その他資料情報>",
                 "<資料名>TS出来形管理資料</資料名>"},                                     // 1-5
                File("1", "TS01.XML", "X", "TS施工管理データ0a"),                          // 6-11
                File("2", "TS02.XML", "X", "TS施工管理データ01"),                          // 12-17
                {"<その他>", "<予備>TSを用いた出来形管理要領（土工編）（案）平成30年3月</予備>", "</その他>",  // 18-19
                 "</その他資料情報>", "<その他資料情報>", "<資料名>別資料</資料名>"},          // 20-21
                File("3", "TS03.XML", "X", "名前"),                                        // 22-27
                {"</その他資料情報>", "</サブフォルダ情報>"},
                {"<サブフォルダ情報>", "<" + kSub + ">ORG002</" + kSub + ">",
                 "<その他サブフォルダ日本語名>RTK-GNSS出来形管理</その他サブフォルダ日本語名>", "<その他資料情報>",
                 "<資料名>RTK-GNSS出来形管理資料</資料名>"},                               // 28-32
                File("1", "RT01.XML", "X", "RTK-GNSS施工管理データ1"),                     // 33-38
                {"<その他>", "<予備>RTK-GNSSを用いた出来形管理要領（土工編）（案）平成30年3月</予備>", "</その他>",  // 39-40
                 "</その他資料情報>", "<その他資料情報>", "<資料名>RTK-GNSS出来形管理資料</資料名>",  // 41-42
                 "<その他>", "<予備></予備>", "</その他>", "</その他資料情報>", "</サブフォルダ情報>"}});  // 43-44
}

TEST(OthrsParse, AsBuiltRulesFromTheStartDate) {
  for (const std::string start : {"2021-03-31", "2021-04-01"}) {
    SCOPED_TRACE(start);
    FolderXmlStage stage("OTHRS\\OTHRS.XML", "OTHRS05.DTD", "H2209");
    stage.StageIndex("INDEX_C.XML", {{"適用要領基準", "土木201903-01"}, {"工期開始日", start}});
    stage.WriteMaster({{"その他オリジナルファイルフォルダ名", "OTHRS/ORG001"},
                       {"その他オリジナルファイルフォルダ名", "OTHRS/ORG002"}});
    stage.StageXml("othrsdata", "05", AsBuiltBody());
    const auto r = stage.Parse("FenraB", "MSXMLParsingOthrs");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::vector<Finding> expected;
    if (start == "2021-04-01") {
      expected = {
          {1, 44, "資料名", 180, "別資料"},  // its files are not looked at
          {1, 44, "オリジナルファイル日本語名", 190, "TS施工管理データ0a"},
          {1, 44, "オリジナルファイル日本語名", 195, "RTK-GNSS施工管理データ1"},
          {1, 44, "予備", 200, ""},  // an older guideline only
          {1, 44, "予備", 205, ""},  // an empty 予備 counts
      };
    }
    EXPECT_EQ(stage.Findings(), expected);
  }
  // FenraC has no such rules.
  FolderXmlStage stage("OTHRS\\OTHRS.XML", "OTHRS06.DTD", "H3103");
  stage.StageIndex("INDEX_C.XML", {{"適用要領基準", "土木201903-01"}, {"工期開始日", "2021-04-01"}});
  stage.WriteMaster({{"その他オリジナルファイルフォルダ名", "OTHRS/ORG001"}, {"その他オリジナルファイルフォルダ名", "OTHRS/ORG002"}});
  stage.StageXml("othrsdata", "06", AsBuiltBody());
  ASSERT_EQ(stage.Parse("FenraC", "MSXMLParsingOthrs").exitCode, 0);
  EXPECT_TRUE(stage.Findings().empty());
}

TEST(OthrsParse, FenraDHasNoOtherDocumentsChecker) {
  FolderXmlStage stage("OTHRS\\OTHRS.XML", "OTHRS06.DTD", "H3103");
  const auto r = stage.Parse("FenraD", "MSXMLParsingOthrs");
  EXPECT_NE(r.exitCode, 0);  // the export is not there
}

}  // namespace
}  // namespace varnel::construction
