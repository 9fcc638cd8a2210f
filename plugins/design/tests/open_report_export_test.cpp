// The open-report checker of MaltoD through real plug-in loads: the file-name form, the
// repeated name, the records with their group's title, and the existence check that
// keeps the medium and size of each file found (read back with workfile-dump).
#include <gtest/gtest.h>

#include "../../frame/tests/folder_xml_stage.h"
#include "design/open_report_checker.h"

namespace varnel::design {
namespace {

using frame::testing::Finding;
using frame::testing::FolderXmlStage;

const std::string kFile = "公開用成果品ファイル名";

TEST(OpenRepNames, Form) {
  for (const char* ok : {"OPREP01.PDF", "OPREPAB.PDF", "OPREP00.PDF"}) EXPECT_TRUE(IsOpRepFileName(ok)) << ok;
  for (const char* bad : {"OPREP01.pdf", "oprep01.PDF", "OPREP1.PDF", "OPREP001.PDF", "OPREPa1.PDF", "OPREP.1.PDF", ""})
    EXPECT_FALSE(IsOpRepFileName(bad)) << bad;
}

TEST(OpenRepParse, CodesRecordsAndExistence) {
  FolderXmlStage stage("OPENREP\\OPENREP.XML", "OPENREP01.DTD", "R0403");
  stage.StageIndex("INDEX_D.XML", {{"適用要領基準", "土木202203-01"}});
  stage.StageXml("openrepdata", "01",
                 {"<公開用成果品ファイル情報>", "<公開用成果品名>公開1</公開用成果品名>",  // 1-2
                  "<公開用成果品副題>副題1</公開用成果品副題>", "<" + kFile + ">OPREP01.PDF</" + kFile + ">",  // 3-4
                  "<" + kFile + ">OPREP01.pdf</" + kFile + ">", "</公開用成果品ファイル情報>",  // 5
                  "<公開用成果品ファイル情報>", "<公開用成果品名>公開2</公開用成果品名>",  // 6-7
                  "<" + kFile + ">OPREPAB.PDF</" + kFile + ">", "<" + kFile + ">OPREP1.PDF</" + kFile + ">",  // 8-9
                  "</公開用成果品ファイル情報>"});
  const auto r = stage.Parse("MaltoD", "MSXMLParsingOpenRep");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  const std::vector<Finding> expected = {
      {1, 5, kFile, 2, "OPREP01.pdf", 3, 11, 0},
      {1, 5, kFile, 100, "OPREP01.pdf", 3, 11, 0},
      {1, 5, kFile, 110, "OPREP01.pdf"},  // the same name in other letter case
      {1, 9, kFile, 100, "OPREP1.PDF", 3, 11, 0},
  };
  EXPECT_EQ(stage.Findings(), expected);

  const auto e = stage.Exists("MaltoD", "FileExistsCheckOpenRep", "<2*OPREP01.PDF*1234><1*OPREP1.PDF*5>", 2);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  EXPECT_EQ(e.result, 0);
  const auto records = stage.Dump("OpRepFile", "OpRepFile.BIN");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].at("Title"), "公開1");
  EXPECT_EQ(records[0].at("Subtitle"), "副題1");
  EXPECT_EQ(records[0].at("FOUND"), "2");  // on medium 2 only
  EXPECT_EQ(records[0].at("FileSize"), "1234");
  EXPECT_EQ(records[1].at("FOUND"), "2");
  EXPECT_EQ(records[2].at("Title"), "公開2");
  EXPECT_EQ(records[2].at("Subtitle"), "");  // the group has none
  EXPECT_EQ(records[2].at("FOUND"), "0");     // missing: the record stays as written
  EXPECT_EQ(records[2].at("FileSize"), "0");
  EXPECT_EQ(records[3].at("FOUND"), "1");
  EXPECT_EQ(records[3].at("FileSize"), "5");
  const auto rows = stage.Findings();
  ASSERT_EQ(rows.size(), expected.size() + 1);
  EXPECT_EQ(rows[3], (Finding{1, 8, kFile, 120, "OPREPAB.PDF"}));
}

TEST(OpenRepParse, OnlyMaltoDHasTheChecker) {
  FolderXmlStage stage("OPENREP\\OPENREP.XML", "OPENREP01.DTD", "R0403");
  EXPECT_NE(stage.Parse("MaltoC", "MSXMLParsingOpenRep").exitCode, 0);
}

}  // namespace
}  // namespace varnel::design
