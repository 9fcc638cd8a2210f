// The register checker through real plug-in loads, construction (FenraD) beside design
// (MaltoD) on one document: the codes they share, the photo and ORG999 rules of FenraD,
// the design codes 111 and 174, the work files and the existence check.
#include <gtest/gtest.h>

#include "../../frame/tests/folder_xml_stage.h"

namespace varnel::registers {
namespace {

using frame::testing::Finding;
using frame::testing::FolderXmlStage;

const std::string kSub = "台帳サブフォルダ名";
const std::string kFile = "オリジナルファイル名";

// Adds four elements (group, name, software version, content), so two originals in a row take
// numbers 22-25 and 26-29. The ORG999 entry passes "0" for soft to meet the zero rule.
std::vector<std::string> Original(const std::string& name, const std::string& soft = "X") {
  return {"<オリジナルファイル情報>", "<" + kFile + ">" + name + "</" + kFile + ">",
          "<オリジナルファイル作成ソフトバージョン情報>" + soft + "</オリジナルファイル作成ソフトバージョン情報>",
          "<オリジナルファイル内容>" + soft + "</オリジナルファイル内容>", "</オリジナルファイル情報>"};
}

// Element numbers in comments; photos (30-31) only in the construction edition R0203.
std::vector<std::string> Body(bool photos) {
  std::vector<std::string> pics;
  // Only the first photo name is wrong, so just one of the two photo-name codes is expected.
  if (photos) pics = {"<着手前写真ファイル名>PRE.JPG</着手前写真ファイル名>", "<完成写真ファイル名>POST-PIC.JPG</完成写真ファイル名>"};
  // ORG002 comes twice and is never declared, which gives the undeclared code both times and the
  // repeated code the second time. A.PDF and a.pdf differ in letter case alone, to show that
  // repetition ignores case.
  return frame::testing::Join({
      {"<サブフォルダ情報>", "<" + kSub + ">ORG999</" + kSub + ">", "<台帳情報>", "<台帳資料情報>",  // 1-4
       "<資料名>0</資料名>", "<シリアル番号>5</シリアル番号>", "<施設名称>不明施設</施設名称>", "</台帳資料情報>"},  // 5-7
      Original("0", "0"),                                                                 // 8-11
      {"</台帳情報>", "</サブフォルダ情報>",
       "<サブフォルダ情報>", "<" + kSub + ">ORG002</" + kSub + ">", "</サブフォルダ情報>",           // 12-13
       "<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">", "<台帳情報>", "<台帳資料情報>",  // 14-17
       "<資料名>資料1</資料名>", "<台帳管理区分-大分類></台帳管理区分-大分類>",                       // 18-19
       "<シリアル番号>01</シリアル番号>", "<施設名称>不明施設</施設名称>", "</台帳資料情報>"},          // 20-21
      Original("A.PDF"),                                                                  // 22-25
      Original("a.pdf"),                                                                  // 26-29
      pics,
      {"</台帳情報>", "</サブフォルダ情報>",
       "<サブフォルダ情報>", "<" + kSub + ">ORG002</" + kSub + ">", "</サブフォルダ情報>"},       // +2
  });
}

// ORG002 and all facilities are left out on purpose; the undeclared findings of both tests depend
// on it.
const std::vector<std::pair<std::string, std::string>> kDeclared = {
    {"台帳オリジナルファイルフォルダ名", "REGISTER/ORG001"}, {"台帳オリジナルファイルフォルダ名", "REGISTER/ORG999"}};

TEST(RegisterParse, ConstructionR0203) {
  FolderXmlStage stage("REGISTER\\REGISTER.XML", "REGISTER03.DTD", "R0203");
  stage.StageIndex("INDEX_C.XML", {{"適用要領基準", "土木202003-01"}});  // naming R0203, the kind letter C
  stage.WriteMaster(kDeclared);
  stage.StageXml("registerdata", "03", Body(true));
  const auto r = stage.Parse("FenraD", "MSXMLParsingRegister");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  // A row starts with medium, element number, element name, code and value. The rows with three
  // more numbers are those whose code came back through the generic check; rows the checker
  // appends itself lack them. Rows of one element stand in ascending code order, so 110 precedes
  // 170 although 170 is raised first.
  const std::vector<Finding> expected = {
      {1, 6, "シリアル番号", 175, "5"},  // ORG999 holds "0" only; no serial rules there
      {1, 7, "施設名称", 175, "不明施設"},  // and no facility rule
      {1, 13, kSub, 110, "ORG002", 3, 6, 0},
      {1, 20, "台帳管理区分-大分類", 1, "", 4, 254, 0},  // "S" in a group with text
      {1, 20, "シリアル番号", 150, "01", 1, 7, 0},
      {1, 21, "施設名称", 173, "不明施設"},
      {1, 27, kFile, 2, "a.pdf", 3, 127, 0},
      {1, 27, kFile, 120, "a.pdf"},
      {1, 27, kFile, 165, "a.pdf", 3, 127, 0},
      {1, 30, "着手前写真ファイル名", 171, "PRE.JPG"},
      {1, 33, kSub, 110, "ORG002", 3, 6, 0},
      {1, 33, kSub, 170, "ORG002"},
  };
  EXPECT_EQ(stage.Findings(), expected);

  // ORG999's "0" is no document; the photos name the last original of their ledger.
  const auto originals = stage.Records<shared::SiryoOrgFileRecord>("RegisterOrgFile.BIN");
  // Three originals are in the document; the "0" of ORG999 is not recorded, which leaves A.PDF and
  // a.pdf.
  ASSERT_EQ(originals.size(), 2u);
  EXPECT_EQ(originals[0].text1, "資料1");
  EXPECT_EQ(originals[0].text2, "A.PDF");
  EXPECT_EQ(originals[0].text3, "ORG001");
  const auto pre = stage.Records<shared::SiryoOrgFileRecord>("RegisterPrePicFile.BIN");
  ASSERT_EQ(pre.size(), 1u);
  EXPECT_EQ(pre[0].text1, "着手前写真ファイル");
  // The ledger holds two originals before its photos, and the later one is the name kept.
  EXPECT_EQ(pre[0].text2, "a.pdf");
  // The two serials are "5" from ORG999 and "01" from ORG001.
  EXPECT_EQ(stage.Records<shared::SiryoOrgFileRecord>("SirialRegisterFile.BIN").size(), 2u);

  // A photo lies directly in REGISTER, an original in its sub-folder (letter case ignored).
  const auto e = stage.Exists("FenraD", "FileExistsCheckRegister", "<1*ORG001><1*ORG001\\A.PDF><2*POST-PIC.JPG>", 2);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  const auto post = stage.Dump("SiryoOrgFile", "RegisterPostPicFile.BIN");
  ASSERT_EQ(post.size(), 1u);
  // FOUND holds the number of the medium the file was found on, here the second.
  EXPECT_EQ(post[0].at("FOUND"), "2");
  const auto org = stage.Dump("SiryoOrgFile", "RegisterOrgFile.BIN");
  // This record is a.pdf, found through the entry A.PDF on medium 1.
  EXPECT_EQ(org[1].at("FOUND"), "1");
  const auto rows = stage.Findings();
  ASSERT_EQ(rows.size(), expected.size() + 1);
  // The missing photo is the one added row; its 131 sorts before the 171 already reported for
  // element 30, hence index 9.
  EXPECT_EQ(rows[9], (Finding{1, 30, "着手前写真ファイル名", 131, "PRE.JPG"}));
}

TEST(RegisterParse, DesignR0403) {
  FolderXmlStage stage("REGISTER\\REGISTER.XML", "REGISTERD04.DTD", "R0403");
  stage.StageIndex("INDEX_D.XML", {{"適用要領基準", "土木202203-01"}});  // naming R0403
  stage.WriteMaster(kDeclared);
  stage.StageXml("registerdata", "04", Body(false));
  const auto r = stage.Parse("MaltoD", "MSXMLParsingRegister");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  const std::vector<Finding> expected = {
      {1, 7, "施設名称", 174, "不明施設"},  // ORG999 is a sub-folder like any other
      {1, 9, kFile, 165, "0", 3, 127, 0},
      {1, 13, kSub, 111, "ORG002", 3, 6, 0},
      {1, 20, "台帳管理区分-大分類", 1, "", 4, 254, 0},
      {1, 20, "シリアル番号", 150, "01", 1, 7, 0},
      {1, 21, "施設名称", 174, "不明施設"},
      {1, 27, kFile, 2, "a.pdf", 3, 127, 0},
      {1, 27, kFile, 120, "a.pdf"},
      {1, 27, kFile, 165, "a.pdf", 3, 127, 0},
      {1, 31, kSub, 111, "ORG002", 3, 6, 0},
      {1, 31, kSub, 170, "ORG002"},
  };
  EXPECT_EQ(stage.Findings(), expected);
  // The "0" of ORG999 is listed like any other original, which makes three.
  EXPECT_EQ(stage.Records<shared::SiryoOrgFileRecord>("RegisterOrgFile.BIN").size(), 3u);

  const auto e = stage.Exists("MaltoD", "FileExistsCheckRegister", "<1*ORG001\\A.PDF><1*ORG001\\A.PDF>", 1);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  const auto rows = stage.Findings();
  ASSERT_EQ(rows.size(), expected.size() + 1);
  // No entry matches "0", so its 130 is added ahead of the 165 on the same element.
  EXPECT_EQ(rows[1], (Finding{1, 9, kFile, 130, "0"}));
}

// MaltoC reports a newer naming edition's failure as the old rule's; FenraB and FenraC
// know no naming edition after 土木201903-01.
TEST(RegisterParse, FileNameCodeByPluginAndNamingEdition) {
  struct Case {
    const char* plugin;
    const char* dtd;
    const char* version;
    const char* edition;
    const char* index;
    const char* guideline;
    // Compared with the complete list of codes, so an unexpected extra finding fails the case too.
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"MaltoC", "REGISTERD03.DTD", "03", "R0203", "INDEX_D.XML", "土木202203-01", {160}},
      {"MaltoD", "REGISTERD04.DTD", "04", "R0403", "INDEX_D.XML", "土木202203-01", {165}},
      {"FenraC", "REGISTER02.DTD", "02", "H3103", "INDEX_C.XML", "土木201903-01", {165}},
      {"FenraB", "REGISTER01.DTD", "01", "H2209", "INDEX_C.XML", "土木202003-01", {160}},
      {"FenraD", "REGISTER03.DTD", "03", "R0203", "INDEX_C.XML", "土木202003-01", {165}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.guideline);
    // A new stage per case keeps one plug-in's findings and work files out of the next case.
    FolderXmlStage stage("REGISTER\\REGISTER.XML", c.dtd, c.edition);
    stage.StageIndex(c.index, {{"適用要領基準", c.guideline}});
    stage.WriteMaster(kDeclared);
    // Everything but the file name is meant to pass: ORG001 is declared, the serial has no leading
    // zero and no facility is given. ABCDEFGHI has nine characters, one too many for an 8.3 name.
    stage.StageXml("registerdata", c.version,
                   frame::testing::Join({{"<サブフォルダ情報>", "<" + kSub + ">ORG001</" + kSub + ">", "<台帳情報>",
                                          "<台帳資料情報>", "<資料名>資料</資料名>", "<シリアル番号>1</シリアル番号>",
                                          "</台帳資料情報>"},
                                         Original("ABCDEFGHI.PDF"), {"</台帳情報>", "</サブフォルダ情報>"}}));
    const auto r = stage.Parse(c.plugin, "MSXMLParsingRegister");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.status, "");
    EXPECT_EQ(stage.Codes(), c.codes);
  }
}

}  // namespace
}  // namespace varnel::registers
