#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "engine/outside_scan.h"
#include "engine_fixture.h"
#include "scan.h"

namespace varnel::engine::testing {
namespace {

class OutsideScanTest : public EngineFixture {
 protected:
  void InstallMorvath(const char* built) {
    const std::filesystem::path source(built);
    const auto target = program_ / ("Morvath" + source.extension().string());
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path Log() const { return root_ / "temp" / kMorvathLogName; }
};

TEST_F(OutsideScanTest, FirstLogLineDecides) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  const std::pair<const char*, bool> cases[] = {{"1\r\n", true}, {"1", true}, {"0\r\n1\r\n", false},
                                                {"1 \r\n", false}, {"\r\n1\r\n", false}, {"", false}};
  for (const auto& [log, passes] : cases) {
    WriteBytes(media_ / "fake_log.txt", log);
    EXPECT_EQ(RunMorvathCheck(engine_), passes) << log;
    EXPECT_FALSE(std::filesystem::exists(Log()));
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OutsideScanTest, MissingLogOrProgramIsReported) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  WriteBytes(Log(), "1\r\n");  // an old log must not count
  EXPECT_FALSE(RunMorvathCheck(engine_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Tolvane.logの作成に失敗しました。処理を中断します。");

  std::filesystem::remove(program_ / "Morvath");
  std::filesystem::remove(program_ / "Morvath.exe");
  engine_.state.BatchMode = true;
  EXPECT_FALSE(RunMorvathCheck(engine_));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"XMLのチェックに失敗しました。処理を中断します。\"\r\n");
}

TEST_F(OutsideScanTest, RealScanPassesAGoodMediumAndRefusesABadOne) {
  InstallMorvath(VARNEL_MORVATH);
  WriteText(media_ / "INDEX_C.XML",
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE constdata SYSTEM \"INDE_C04.DTD\">\n"
            "<constdata>工事</constdata>\n");
  WriteText(media_ / "inde_c04.dtd", "<!ELEMENT constdata (#PCDATA)>\n");
  EXPECT_TRUE(RunMorvathCheck(engine_));

  WriteText(media_ / "PLAN" / "PLAN.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<plan><a></plan>\n");
  WriteText(media_ / "MEET" / "MEET.XML",
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE m SYSTEM \"MEET05.DTD\">\n<m/>\n");
  const auto findings = morvath::ScanMedium(media_);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].file, "MEET\\MEET.XML");
  EXPECT_EQ(findings[1].file, "PLAN\\PLAN.XML");
  EXPECT_TRUE(morvath::LogText(findings).starts_with("0\r\nMEET\\MEET.XML\t"));
  EXPECT_EQ(morvath::LogText({}), "1\r\n");
  EXPECT_FALSE(RunMorvathCheck(engine_));
}

// A scan that does not end is stopped at the time limit and reported as the failure it is,
// not as a refusal of the medium.
TEST_F(OutsideScanTest, AScanPastItsTimeLimitIsStoppedAndTold) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  WriteBytes(media_ / "fake_hang", "");
  WriteBytes(media_ / "fake_log.txt", "1\r\n");
  engine_.outsideScanTimeLimit = std::chrono::milliseconds(1000);
  engine_.state.BatchMode = true;
  EXPECT_FALSE(RunMorvathCheck(engine_));
  const std::string reason = "XMLのチェックが制限時間(1秒)内に終わりませんでした。処理を中断します。";
  EXPECT_EQ(engine_.state.MorvathFailure, reason);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"" + reason + "\"\r\n");

  // A scan that ends is judged by its log again (with a limit no start-up can reach).
  std::filesystem::remove(media_ / "fake_hang");
  engine_.outsideScanTimeLimit = std::chrono::minutes(10);
  EXPECT_TRUE(RunMorvathCheck(engine_));
  EXPECT_EQ(engine_.state.MorvathFailure, "");
}

// The real scan opens only regular files (a pipe named like an XML is passed over, for the
// engine to report) and reads each XML in pieces, telling one beyond the parser's limits.
TEST_F(OutsideScanTest, RealScanSkipsPipesAndTellsFilesBeyondTheLimits) {
  ASSERT_EQ(::mkfifo((media_ / "X.XML").c_str(), 0600), 0);
  std::string deep = "<?xml version=\"1.0\"?>\n";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  WriteText(media_ / "DEEP.XML", deep);
  WriteText(media_ / "BIG.XML", "<?xml version=\"1.0\"?>\n<a>" + std::string(11'000'000, 'x') + "</a>\n");
  const auto findings = morvath::ScanMedium(media_);
  ASSERT_EQ(findings.size(), 2u);
  for (const auto& finding : findings) {
    SCOPED_TRACE(finding.file);
    EXPECT_TRUE(finding.reason.starts_with("XMLファイルが大きすぎるか、要素の入れ子が深すぎるため読み込めません。"))
        << finding.reason;
  }
  EXPECT_EQ(findings[0].file, "BIG.XML");
  EXPECT_EQ(findings[1].file, "DEEP.XML");
}

TEST_F(OutsideScanTest, FailureReasonKeepsTheLastOneUnescaped) {
  EXPECT_TRUE(WriteFailureReason(engine_, "一つ目"));
  EXPECT_TRUE(WriteFailureReason(engine_, "二つ\"目"));
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"二つ\"目\"\r\n");
  engine_.state.WorkFolder = (root_ / "no" / "such" / "folder").string() + "/";
  EXPECT_FALSE(WriteFailureReason(engine_, "x"));
}

TEST_F(OutsideScanTest, LongPathsBelowCorvAreReported) {
  const std::string prefix = "E:\\CORV\\";
  auto entry = [&](const std::string& name, std::size_t bytes) {
    TStrcFileFolderTbl e;
    e.Name = name;
    e.Path = prefix + std::string(bytes - prefix.size(), 'A');
    return e;
  };
  engine_.state.MediaFileTbl = {entry("CORV/A", 255), entry("CORV/B", 256), entry("BIMCIM/C", 300),
                                entry("OTHRS/D", 300)};
  CheckCorvPathLength(engine_);
  const auto& g = engine_.grids[kGridMsg];
  ASSERT_EQ(g.RowCount(), 3u);
  EXPECT_TRUE(g.Cell(1, 0).starts_with("ファイルパスが255文字を超えています。E:\\CORV\\"));
}

TEST_F(OutsideScanTest, FullWidthCharactersCountTwoBytes) {
  TStrcFileFolderTbl e;
  e.Name = "CORV/X";
  e.Path = "E:\\CORV\\" + std::string(246, 'A');  // 254 bytes
  engine_.state.MediaFileTbl = {e};
  e.Path += "あ";  // 256 bytes
  engine_.state.MediaFileTbl.push_back(e);
  CheckCorvPathLength(engine_);
  EXPECT_EQ(engine_.grids[kGridMsg].Cell(2, 0), "");
  EXPECT_TRUE(engine_.grids[kGridMsg].Cell(1, 0).ends_with("あ"));
}

TEST_F(OutsideScanTest, DtdNotFoundIsReworded) {
  auto& g = engine_.grids[kGrid1];
  g.cells = {{"メディア番号", "ファイル名", "メッセージ"},
             {"1", "PLAN\\PLAN.XML", "【エラー】指定されたオブジェクトは見つかりません。"},
             {"1", "MEET\\MEET.XML", "【エラー】他"}};
  RewordDtdNotFound(engine_);
  EXPECT_TRUE(g.Cell(1, 2).starts_with("【エラー】業務または工事管理ファイルとこの管理ファイルのDTDバージョン"));
  EXPECT_EQ(g.Cell(2, 2), "【エラー】他");
}

TEST_F(OutsideScanTest, StandardsTextsOnlyWhenTheirBoxIsTicked) {
  engine_.state.CimGuideText = "令和04年03月版で作成されています。";
  engine_.state.CorvBasisText = "令和03年03月の基準でチェックしています。";
  engine_.options[CheckOption::BimCimWorks] = {true, true, true};
  std::string cim = "old", corv = "old";
  GetCimGuideText(engine_, cim);
  GetCorvBasisText(engine_, corv);
  EXPECT_EQ(cim, "令和04年03月版で作成されています。");
  EXPECT_EQ(corv, "");
}

TEST(CountSubstringTest, NonOverlapping) {
  EXPECT_EQ(CountSubstring("aa", "aaaa"), 2);
  EXPECT_EQ(CountSubstring("aa", "aaa"), 1);
  EXPECT_EQ(CountSubstring("-", "A-B-C"), 2);
  EXPECT_EQ(CountSubstring("x", ""), 0);
}

}  // namespace
}  // namespace varnel::engine::testing
