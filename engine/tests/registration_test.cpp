// The registration hand-over: the rule table, what blocks, the two files and the reply that
// the stand-in of the registration program's window receives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/findings.h"
#include "engine/registration.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"
#include "platform/cp932.h"
#include "platform/process.h"
#include "platform/windows.h"
#include "shared/result_store.h"

namespace varnel::engine {
namespace {

// Every test starts with check kind D and a new empty ERRDATA.cds in the work folder, so a test
// adds only the rows and rules it is about.
class RegistrationTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine_.state.CheckKind = "D";
    ASSERT_TRUE(shared::CreateEmptyStore(engine_.WorkPath("ERRDATA.cds")));
  }
  // Appends the rows and commits them once at the end. It returns void because the ASSERT macros
  // can only be used in a function without a return value; a failed one leaves this helper, not
  // the calling test.
  void Store(const std::vector<shared::ErrDataRow>& rows) {
    auto writer = shared::ResultStoreWriter::Open(engine_.WorkPath("ERRDATA.cds"));
    ASSERT_TRUE(writer);
    for (const auto& row : rows) ASSERT_TRUE(writer->Append(row));
    ASSERT_TRUE(writer->Commit());
  }

  // The rules of the registration mode's table.
  std::vector<TRegChk> rules_;
  // The medium number is fixed at 1. The file name is stored as given, so callers write the
  // leading digit themselves, as in "1INDEX_D.XML".
  static shared::ErrDataRow Row(const std::string& fname, const std::string& name, int err) {
    shared::ErrDataRow r;
    r.mno = 1;
    r.fname = fname;
    r.name = name;
    r.err = err;
    return r;
  }
};

TEST_F(RegistrationTest, RuleTable) {
  // An empty path means CHECK_REGIST.CSV in the program's CheckFile folder. This must run before
  // the table is copied there, since it expects the box for a missing one.
  EXPECT_FALSE(LoadRegChkTable(engine_, "", rules_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "チェックテーブル（" + (program_ / "CheckFile" / "CHECK_REGIST.CSV").string() + "）がありません。");
  // The shipped table has no rows: the run says that element findings decide nothing.
  CopyCheckFile(kRegChkTableName);
  EXPECT_TRUE(LoadRegChkTable(engine_, "", rules_));
  EXPECT_TRUE(rules_.empty());
  const std::string notRun =
      "【注意】【未実施】XML要素内容のエラーによる登録可否の判定は、CHECK_REGIST.CSVに規則が登録されていないため行っていません。";
  EXPECT_EQ(FileStructureMessages(), std::vector<std::string>{notRun});
  EXPECT_TRUE(LoadRegChkTable(engine_, "", rules_));  // once per run
  EXPECT_EQ(FileStructureMessages().size(), 1u);
  const auto own = root_ / "own.csv";
  // Four things in one table: the heading row gives no rule, the fifth field 余分 is ignored, [EOF]
  // ends the reading, and so the row for X is never taken. One rule remains of the two data rows.
  WriteText(own, "種別,ファイル名,タグ名,チェックレベル\nD,INDEX_D.XML,業務名称,0,余分\n[EOF]\nD,X,Y,1\n");
  EXPECT_TRUE(LoadRegChkTable(engine_, own.string(), rules_));
  ASSERT_EQ(rules_.size(), 1u);
  EXPECT_EQ(rules_[0].TName, "業務名称");
  EXPECT_EQ(FileStructureMessages().size(), 1u);
}

TEST_F(RegistrationTest, WhatBlocks) {
  struct Case {
    const char* name;
    TRegChk rule;
    shared::ErrDataRow row;
    bool blocks;
  };
  // At level 0 the codes 3 and 290 block here but 2 does not; at level 1 code 2 blocks as well.
  // The rule's file name has no leading digit: "1INDEX_D.XML" matches INDEX_D.XML, while
  // "2REPORT\REPORT.XML" does not match its rule.
  const std::vector<Case> cases = {
      {"kind only, level 0", {"D", "INDEX_D.XML", "業務名称", "0"}, Row("1INDEX_D.XML", "業務名称", 2), false},
      {"byte length, level 0", {"D", "INDEX_D.XML", "業務名称", "0"}, Row("1INDEX_D.XML", "業務名称", 3), true},
      {"any finding, level 1", {"D", "INDEX_D.XML", "業務名称", "1"}, Row("1INDEX_D.XML", "業務名称", 2), true},
      {"orderer code 290", {"D", "INDEX_D.XML", "受注者コード", "0"}, Row("1INDEX_D.XML", "受注者コード", 290), true},
      {"other kind", {"C", "INDEX_D.XML", "業務名称", "1"}, Row("1INDEX_D.XML", "業務名称", 2), false},
      {"other prefix kept", {"D", "REPORT\\REPORT.XML", "報告書名", "1"}, Row("2REPORT\\REPORT.XML", "報告書名", 2), false},
      {"other element", {"D", "INDEX_D.XML", "業務名称", "1"}, Row("1INDEX_D.XML", "住所", 2), false},
  };
  for (const Case& c : cases) {
    // The store is made anew for each case, so a blocking row of an earlier case cannot decide a
    // later one.
    std::filesystem::remove(engine_.WorkPath("ERRDATA.cds"));
    ASSERT_TRUE(shared::CreateEmptyStore(engine_.WorkPath("ERRDATA.cds")));
    Store({c.row});
    rules_ = {c.rule};
    EXPECT_EQ(HasRegistBlockingError(engine_, rules_), c.blocks) << c.name;
  }
  // Any XML構成 message blocks, whatever the table says.
  rules_.clear();
  // The last case's row is still stored, but without rules it blocks nothing. The answer below
  // therefore changes through the added message alone.
  EXPECT_FALSE(HasRegistBlockingError(engine_, rules_));
  AddXmlStrcFinding(engine_, 1, "REPORT\\REPORT.XML", {std::string(ids::kCheckerNotLoaded), {"要素がありません。"}});
  ShowXmlStrcErrors(engine_);
  EXPECT_TRUE(HasRegistBlockingError(engine_, rules_));
}

TEST_F(RegistrationTest, HandOverFiles) {
  engine_.state.MediaRoot = "E:\\";
  engine_.state.MediaCount = 2;
  ASSERT_TRUE(WriteParamFile(engine_));
  // The backslash of the drive is written as it stands, not doubled, and each line ends in CR LF.
  EXPECT_EQ(ReadText(engine_.WorkPath("ParamFile.txt")),
            "DriveName,\"E:\\\"\r\nMediaNum,\"2\"\r\nCheckKind,\"D\"\r\n");

  EXPECT_FALSE(WriteSendFileList(engine_));  // no XMLKanriList.CSV
  CopyCheckFile("XMLKanriList.CSV");
  WriteText(engine_.WorkCdPath("INDEX_D.XML"), "<a/>");
  WriteText(engine_.WorkCdPath("REPORT\\REPORT.XML"), "<a/>");
  RecordEdition("INDEX_D.XML", "R0403");
  RecordEdition("REPORT\\REPORT.XML", "H1111");  // no list row of this edition: no record
  ASSERT_TRUE(WriteSendFileList(engine_));
  // Two records of 256 bytes, each a file name and a DTD name in zero-filled fields of 128 bytes.
  // INPUT_INFO.XML comes last with an empty DTD field, though this test writes no such file.
  std::string expected(512, '\0');
  expected.replace(0, 11, "INDEX_D.XML");
  expected.replace(128, 12, "INDE_D07.DTD");
  expected.replace(256, 14, "INPUT_INFO.XML");
  EXPECT_EQ(platform::ReadFileBytes(engine_.WorkPath("SendFileList.BIN").string()).value_or(""), expected);
}

TEST_F(RegistrationTest, ReplyReachesTheRegistrationWindow) {
  std::filesystem::permissions(root_ / "temp", std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  // Set before the receiver starts and kept until its output has been read, so both sides meet in
  // the same folder.
  setenv("VARNEL_TEMP", (root_ / "temp").c_str(), 1);
  EXPECT_FALSE(NotifyRegSystem("登録リスト", "input"));  // no such window

  platform::ProcessOptions options;
  options.outputFile = root_ / "received.txt";
  ASSERT_TRUE(platform::StartProcess(VARNEL_REGIST_RECEIVER, {"登録リスト", "20000"}, options));
  // One deadline serves both waits below, so together they take about 20 seconds at most.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The receiver needs time to open its window; a reply sent earlier would fail like the one
  // above.
  while (platform::FindSharedWindowByCaption(kRegistrationWindowClass, "登録リスト") == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(NotifyRegSystem("登録リスト", "input"));
  std::string received;
  // The text line is the last one expected, so the file is read again whole until it appears.
  while (received.find("text=") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    received = ReadText(root_ / "received.txt");
  }
  unsetenv("VARNEL_TEMP");
  // The five bytes of "input" (69 6E 70 75 74) are followed by five zero bytes, which makes size
  // 10; the text ends at the first zero.
  EXPECT_EQ(received, "ready\nid=29734\nsize=10\nbytes=696E7075740000000000\ntext=input\n");
}

}  // namespace
}  // namespace varnel::engine
