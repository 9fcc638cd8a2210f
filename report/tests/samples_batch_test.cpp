// Every sample set through a batch check run and the report program, compared with the
// complete outcome its expected.tsv states. A new sample needs no code here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "platform/cp932.h"
#include "platform/dynlib.h"
#include "platform/ini_file.h"
#include "sample_outcome.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

fs::path SamplesFolder() { return fs::path(VARNEL_SOURCE_DIR) / "samples"; }

std::vector<std::string> SampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SamplesFolder())) {
    if (fs::is_regular_file(entry.path() / "expected.tsv")) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SamplesBatchTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SamplesBatchTest, GivesExactlyItsExpectedOutcome) {
  const fs::path sample = SamplesFolder() / GetParam();
  const auto expected = testing::ReadSampleOutcome(sample / "expected.tsv");
  ASSERT_TRUE(expected.problems.empty()) << ::testing::PrintToString(expected.problems);
  // Only the deliverable lies on a medium: the expected outcome stays beside the media.
  for (const auto& entry : fs::directory_iterator(sample)) {
    const std::string name = entry.path().filename().string();
    const bool numbered = name.find_first_not_of("0123456789") == std::string::npos;
    EXPECT_TRUE(name == "expected.tsv" || (entry.is_directory() && (name == "medium" || numbered)))
        << "neither a medium folder nor expected.tsv: " << name;
  }
  fs::path program = VARNEL_BIN_DIR;
  const fs::path settings = fs::temp_directory_path() / ("varnel-sample-settings-" + GetParam());
  if (!expected.kankyo.empty()) {
    fs::remove_all(settings);
    program = testing::ProgramFolderWith(settings, {});
    for (const std::string& setting : expected.kankyo) {
      const auto colon = setting.find(':');
      const auto equals = setting.find('=', colon);
      ASSERT_TRUE(platform::WriteIniString(program / "Kankyo.ini", setting.substr(0, colon),
                                           setting.substr(colon + 1, equals - colon - 1), setting.substr(equals + 1)));
    }
  }
  const auto run = testing::RunBatch(GetParam(), sample / expected.args, "result.csv", expected.works, program);
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  if (!expected.kankyo.empty()) fs::remove_all(settings);
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplesBatchTest, ::testing::ValuesIn(SampleNames()), [](const auto& info) {
  std::string name = info.param;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
});

// A name Windows keeps for a device: added to a copy of the clean set at run time, since a
// Windows checkout of the samples could not hold it. It earns its reserved-name finding and,
// as PLAN.XML does not list it, the notice of an undeclared file; nothing else changes.
TEST(SamplesRunTimeTest, ReservedNameIsListed) {
  const fs::path media = fs::temp_directory_path() / "varnel-reserved-media";
  fs::remove_all(media);
  fs::copy(SamplesFolder() / "construction" / "medium", media, fs::copy_options::recursive);
  std::ofstream(media / "PLAN" / "ORG" / "AUX.PDF", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  auto expected = testing::ReadSampleOutcome(SamplesFolder() / "construction" / "expected.tsv");
  ASSERT_TRUE(expected.problems.empty());
  expected.findings.push_back("ファイル構成エラー\t【エラー】メディア番号1:フォルダ名またはファイル名がWindowsの予約語です:ファイル: " +
                              media.string() + "/PLAN/ORG/AUX.PDF");
  expected.findings.push_back(
      "ファイル構成エラー\t【注意】XMLに記載のないファイルが存在しています。XMLに記載のないファイルはミルドランへは登録されません。"
      "メディア番号1：PLAN\\ORG\\AUX.PDF");
  const auto run = testing::RunBatch("reserved", media / "INDEX_C.XML");
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(media);
}

// A rule table that breaks off at a faulty line would leave the rest of its checks out of
// the report without a word: the batch run fails with the table's message instead.
TEST(SamplesRunTimeTest, DamagedRuleTableFailsTheRun) {
  const fs::path root = fs::temp_directory_path() / "varnel-damaged-table";
  fs::remove_all(root);
  std::map<std::string, std::string> damaged;
  for (const auto& table : fs::directory_iterator(fs::path(VARNEL_BIN_DIR) / "CheckFile")) {
    const std::string name = table.path().filename().string();
    if (!name.starts_with("CHECK_INDEX_C")) continue;
    // The header, then a row whose greatest length is no number.
    damaged["CheckFile/" + name] = "No,Name,Kind,Len,FixLen,Null,ErrKind\r\n1,予備,4,長い,0,F,1\r\n[EOF]\r\n";
  }
  ASSERT_FALSE(damaged.empty());
  const fs::path program = testing::ProgramFolderWith(root, damaged);
  testing::SampleOutcome expected;
  expected.exit = 1;
  expected.reason = "チェックファイルが有りません。CheckFile\\CHECK_INDEX_CH3103.CSVがないか、空です。";
  const auto run = testing::RunBatch("damaged-table", SamplesFolder() / "construction" / "medium" / "INDEX_C.XML",
                                     "result.csv", "0", program);
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(root);
}

// Without the drawing-kind table of the set's drawing standard every valid drawing name would
// be refused: the drawing check's call fails, and the batch run with it, naming the table.
TEST(SamplesRunTimeTest, UnreadableDrawingKindTableFailsTheRun) {
  const fs::path root = fs::temp_directory_path() / "varnel-drawing-kind-table";
  fs::remove_all(root);
  const fs::path program = testing::ProgramFolderWith(root, {});
  fs::remove(program / "CheckFile" / "図面種類H2903.csv");
  const auto run = testing::RunBatch("drawing-kind-table", SamplesFolder() / "design-geology-drawings" / "medium" / "INDEX_D.XML",
                                     "result.csv", "0", program);
  ASSERT_TRUE(run.process.started) << run.process.error;
  EXPECT_EQ(run.process.exitCode, 1);
  const std::string told = "図面種類H2903.csvが有りません。図面種類のチェックができません。";
  EXPECT_NE(run.errors.find(told), std::string::npos) << run.errors;
  // The reason file keeps the failed call, which names the file, and what the checker told.
  EXPECT_EQ(run.reason.value_or(""),
            "失敗理由,\"DRAWING\\DRAWING.XML:CallDllMSXMLParsing Dllの呼び出しに失敗しました。プラグイン「" +
                (program / platform::PluginFileName("PlenzA")).string() + "」のMSXMLParsingDrawingが失敗しました。 " + told +
                "\"\r\n");
  EXPECT_FALSE(run.ReportText().has_value()) << "a failed run wrote its report";
  fs::remove_all(run.root);
  fs::remove_all(root);
}

// The layer check's tables are as required as the checkers' own: without one (or with one
// that holds no row), every valid drawing would be told unchecked and no layer judged; the
// batch run fails instead, naming the table.
TEST(SamplesRunTimeTest, MissingOrEmptyLayerTableFailsTheRun) {
  for (const char* table : {"図面種類H2803.csv", "レイヤH2803.csv"}) {
    for (const bool empty : {false, true}) {
      SCOPED_TRACE(std::string(table) + (empty ? " emptied" : " removed"));
      const fs::path root = fs::temp_directory_path() / "varnel-layer-table";
      fs::remove_all(root);
      const fs::path program = testing::ProgramFolderWith(root, {});
      const fs::path file = program / "CheckFile" / fs::path(std::u8string(table, table + std::strlen(table)));
      fs::remove(file);
      if (empty) std::ofstream(file, std::ios::binary).flush();
      const auto run = testing::RunBatch("layer-table", SamplesFolder() / "construction-drawings" / "medium" / "INDEX_C.XML",
                                         "result.csv", "0", program);
      ASSERT_TRUE(run.process.started) << run.process.error;
      EXPECT_EQ(run.process.exitCode, 1) << run.errors;
      EXPECT_NE(run.reason.value_or("").find(std::string("CheckFile\\") + table), std::string::npos)
          << run.reason.value_or("(no reason)");
      EXPECT_FALSE(run.ReportText().has_value()) << "a failed run wrote its report";
      fs::remove_all(run.root);
      fs::remove_all(root);
    }
  }
}

// The boring set on two media, as a job of several media brings it: medium 1 with every
// file but the index DTD beside its data sheet, medium 2 with the management file and
// BORING.XML again. The missing DTD is told once, under medium 1, though medium 2's
// BORING.XML is checked as well.
TEST(SamplesRunTimeTest, MissingBoringDtdIsToldUnderItsMediumOnly) {
  const fs::path set = fs::temp_directory_path() / "varnel-boring-two-media";
  fs::remove_all(set);
  fs::create_directories(set);
  fs::copy(SamplesFolder() / "design-boring" / "medium", set / "1", fs::copy_options::recursive);
  fs::remove(set / "1" / "BORING" / "TEST" / "BRG0001" / "T_IND_04.DTD");
  const auto index = platform::ReadFileBytes((set / "1" / "INDEX_D.XML").string());
  ASSERT_TRUE(index.has_value());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = *index;
    const std::string total = platform::Utf8ToCp932("<メディア総枚数>1</メディア総枚数>");
    bytes.replace(bytes.find(total), total.size(), platform::Utf8ToCp932("<メディア総枚数>2</メディア総枚数>"));
    const std::string number = platform::Utf8ToCp932(from);
    bytes.replace(bytes.find(number), number.size(), platform::Utf8ToCp932(to));
    return bytes;
  };
  std::ofstream(set / "1" / "INDEX_D.XML", std::ios::binary | std::ios::trunc)
      << replaced("<メディア番号>1</メディア番号>", "<メディア番号>1</メディア番号>");
  fs::create_directories(set / "2" / "BORING");
  std::ofstream(set / "2" / "INDEX_D.XML", std::ios::binary)
      << replaced("<メディア番号>1</メディア番号>", "<メディア番号>2</メディア番号>");
  for (const char* file : {"INDE_D07.DTD", "BORING/BORING.XML", "BORING/BRG0200.DTD"}) {
    fs::copy_file(set / "1" / file, set / "2" / file);
  }
  auto expected = testing::ReadSampleOutcome(SamplesFolder() / "design-boring" / "expected.tsv");
  ASSERT_TRUE(expected.problems.empty());
  expected.findings.push_back("ファイル構成エラー\t【エラー】メディア番号1:BORING\\TEST\\BRG0001\\T_IND_04.DTDが存在しません。");
  const auto run = testing::RunBatch("boring-two-media", set / "<>" / "INDEX_D.XML");
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(set);
}

// A program folder whose drawing plug-in lacks the parse export (another family's plug-in
// under its name): the drawing file cannot be checked, so the unattended run fails with the
// file and the call, and writes no report that would look complete.
TEST(SamplesRunTimeTest, PluginWithoutItsExportFailsTheRun) {
  const fs::path root = fs::temp_directory_path() / "varnel-plugin-without-export";
  fs::remove_all(root);
  const auto photo = platform::ReadFileBytes((fs::path(VARNEL_BIN_DIR) / platform::PluginFileName("LumaA")).string());
  ASSERT_TRUE(photo.has_value());
  const fs::path program = testing::ProgramFolderWith(root, {{platform::PluginFileName("PlenzA"), *photo}});
  testing::SampleOutcome expected;
  expected.exit = 1;
  expected.reason = "DRAWINGS\\DRAWINGS.XML:CallDllMSXMLParsing Dllの呼び出しに失敗しました。プラグイン「" +
                    (program / platform::PluginFileName("PlenzA")).string() +
                    "」にMSXMLParsingDrawingがありません。プログラムのフォルダを入れ直してください。";
  const auto run = testing::RunBatch("plugin-without-export",
                                     SamplesFolder() / "construction-drawings" / "medium" / "INDEX_C.XML", "result.csv",
                                     "0", program);
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::report
