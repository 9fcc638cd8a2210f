// The program itself, started as a batch job without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch_process.h"
#include "engine/checks_not_built.h"
#include "platform/single_instance.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;
using testing::BatchProcess;

TEST(BatchStartTest, MissingMediumEndsNonZeroWithItsReason) {
  BatchProcess job("missing");
  job.report = job.root / "out" / "report.pdf";
  job.Run(job.root / "none" / "INDEX_D.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  ASSERT_FALSE(job.process.timedOut);
  EXPECT_NE(job.process.exitCode, 0);
  EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"INDEX_C.XMLまたはINDEX_D.XMLがありません。（" +
                                           (job.root / "none" / "INDEX_D.XML").string() + "）\"\r\n");
  EXPECT_FALSE(fs::exists(job.temp / "TMP_C_CHK"));
}

// Whatever stops the job before its first medium ends it with its reason beside the report
// and a non-zero exit, never an abort.
TEST(BatchStartTest, StartUpFailuresEndNonZeroWithTheirReason) {
  struct Case {
    const char* name;
    // Breaks the job's temporary folder; returns what VARNEL_TEMP is set to.
    std::string (*breakTemp)(const BatchProcess& job);
    std::string reasonStart;  // the reason's text up to its variable part
    std::string reasonEnd;
  };
  const Case cases[] = {
      {"temp-readable-by-others",
       [](const BatchProcess& job) {
         fs::permissions(job.temp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec,
                         fs::perm_options::replace);
         return job.temp.string();
       },
       "一時フォルダ「", "」を使用できません。他のユーザーがアクセスできる設定になっています。"},
      {"temp-is-a-file",
       [](const BatchProcess& job) {
         std::ofstream(job.root / "file") << "not a folder";
         return (job.root / "file").string();
       },
       "一時フォルダ「", "」を使用できません。フォルダではありません。"},
      {"lock-file-unusable",
       [](const BatchProcess& job) {
         fs::create_directories(job.temp / "Varnel.lock");
         return job.temp.string();
       },
       "多重起動の確認用ファイル「", "」を開けません。"},
  };
  for (const Case& c : cases) {
    BatchProcess job(c.name);
    const fs::path media = job.CopySample("construction");
    const std::string temp = c.breakTemp(job);
    job.Run(media / "INDEX_C.XML", temp);
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 1) << c.name << job.errors;
    const std::string reason = job.Reason().value_or("");
    EXPECT_TRUE(reason.starts_with("失敗理由,\"" + c.reasonStart)) << c.name << ": " << reason;
    EXPECT_TRUE(reason.ends_with(c.reasonEnd + "\"\r\n")) << c.name << ": " << reason;
    EXPECT_FALSE(fs::exists(job.report)) << c.name;
  }
}

// A second job while one holds the program's lock stops at once and says why.
TEST(BatchStartTest, HeldLockEndsNonZeroWithItsReason) {
  BatchProcess job("lock-held");
  const fs::path media = job.CopySample("construction");
  std::unique_ptr<platform::SingleInstanceLock> held;
  {
    const testing::TempOverride override(job.temp.string());
    held = platform::SingleInstanceLock::TryAcquire("Varnel");
  }
  ASSERT_NE(held, nullptr);
  job.Run(media / "INDEX_C.XML");
  EXPECT_EQ(job.process.exitCode, 1) << job.errors;
  EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"２重起動できません。\"\r\n");
}

// The valid construction sample goes through to the end: exit 0, the report written, no
// failure reason (one left by an earlier job is gone), and the work folder gone.
TEST(BatchStartTest, CompleteMediumEndsZeroWithItsReport) {
  BatchProcess job("complete");
  fs::create_directories(job.report.parent_path());
  std::ofstream(job.report.parent_path() / "ChkErrRes.txt") << "earlier";
  job.Run(job.CopySample("construction") / "INDEX_C.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  ASSERT_FALSE(job.process.timedOut);
  EXPECT_EQ(job.process.exitCode, 0) << job.Reason().value_or("") << job.errors;
  EXPECT_TRUE(fs::is_regular_file(job.report));
  EXPECT_FALSE(job.Reason().has_value());
  EXPECT_FALSE(fs::exists(job.temp / "TMP_C_CHK"));
}

// Relative arguments name what they name in the folder the job was started in: the
// management file is found there, and the report and its reason file are written there.
TEST(BatchStartTest, RelativePathsAreTakenFromTheCallersFolder) {
  BatchProcess job("relative");
  job.CopySample("construction");
  job.RunWith({"media/INDEX_C.XML", "out/report.csv", "1"}, job.root);
  ASSERT_TRUE(job.process.started) << job.process.error;
  EXPECT_EQ(job.process.exitCode, 0) << job.Reason().value_or("") << job.errors;
  EXPECT_TRUE(fs::is_regular_file(job.report));
  EXPECT_FALSE(job.Reason().has_value());

  // A management file that is not there: the reason lies beside the relative report path and
  // names the path as it was given.
  job.RunWith({"none/INDEX_C.XML", "out/report.csv", "1"}, job.root);
  EXPECT_NE(job.process.exitCode, 0);
  EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"INDEX_C.XMLまたはINDEX_D.XMLがありません。（none/INDEX_C.XML）\"\r\n");
}

// A named pipe at the report's path is refused before the check starts: the job ends at
// once with its reason instead of waiting for a reader at its very end.
TEST(BatchStartTest, ReportPathThatIsAPipeIsRefused) {
  BatchProcess job("report-pipe");
  fs::create_directories(job.report.parent_path());
  ASSERT_EQ(::mkfifo(job.report.c_str(), 0600), 0);
  job.Run(job.CopySample("construction") / "INDEX_C.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  ASSERT_FALSE(job.process.timedOut);
  EXPECT_EQ(job.process.exitCode, 1) << job.errors;
  EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"チェック結果ファイル" + job.report.string() +
                                           "は通常のファイルではないため、書き込めません。\"\r\n");
  EXPECT_TRUE(fs::is_fifo(job.report));
}

// The bytes of every file below folder, by relative path.
std::map<std::string, std::string> TreeBytes(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string rel = entry.path().lexically_relative(folder).generic_string();
    tree[rel] = entry.is_regular_file() ? platform::ReadFileBytes(entry.path().string()).value_or("?") : "<folder>";
  }
  return tree;
}

// A report path inside the medium, as the management file itself, one of its XMLs or a
// folder of it, is refused before anything is written: the medium keeps every byte, the
// job ends with exit 1, and its reason names the path as it was given.
TEST(BatchStartTest, ReportPathInsideTheMediumIsRefusedAndTheMediumKept) {
  for (const std::string inside : {"INDEX_C.XML", "PLAN/PLAN.XML", "PLAN"}) {
    BatchProcess job("report-in-medium");
    const fs::path media = job.CopySample("construction");
    const auto before = TreeBytes(media);
    const std::string given = (media / inside).string();
    job.RunWith({(media / "INDEX_C.XML").string(), given, "0"}, {});
    ASSERT_TRUE(job.process.started) << job.process.error;
    ASSERT_FALSE(job.process.timedOut);
    EXPECT_EQ(job.process.exitCode, 1) << inside << job.errors;
    EXPECT_NE(job.errors.find("失敗理由: チェック結果ファイル" + given + "は"), std::string::npos) << job.errors;
    EXPECT_EQ(TreeBytes(media), before) << inside;
  }
}

// A management file refused for its media numbers stops the job with that very reason, not
// with what the job then found (or did not find) when it looked for another medium.
TEST(BatchStartTest, MediaNumberRefusalIsTheReason) {
  struct Case {
    const char* element;
    const char* value;
    std::string reason;
  };
  // Given without "<>", the job is told how a batch job takes a set of media.
  const std::string hint = "一括チェックでは、複数枚のメディアを、管理ファイルのパスのメディア番号の所に<>を書いて渡します"
                           "（Varnel \"<メディアのフォルダ>/<>/INDEX_C.XML\" \"";
  const Case cases[] = {
      {"メディア総枚数", "0", "メディア総枚数が正しくありません。"},
      {"メディア番号", "2", "メディア番号の順番が正しくありません。1枚目のメディアをセットしてください。" + hint},
      {"メディア番号", "一", "メディア番号に半角数字以外の文字が使用されています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + "=" + c.value);
    BatchProcess job("media-numbers");
    const fs::path index = job.CopySample("construction") / "INDEX_C.XML";
    std::string text = platform::Cp932ToUtf8(platform::ReadFileBytes(index.string()).value_or(""));
    const std::string open = std::string("<") + c.element + ">";
    const auto at = text.find(open);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + open.size(), text.find('<', at + open.size()) - at - open.size(), c.value);
    std::ofstream(index, std::ios::binary | std::ios::trunc) << platform::Utf8ToCp932(text);
    job.Run(index);
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 1) << job.errors;
    const std::string reason = job.Reason().value_or("");
    if (c.reason.ends_with("\"")) {
      EXPECT_TRUE(reason.starts_with("失敗理由,\"" + c.reason)) << reason;
    } else {
      EXPECT_EQ(reason, "失敗理由,\"" + c.reason + "\"\r\n") << job.errors;
    }
  }
}

// A report an earlier job wrote is gone when a job starts: a job that then fails leaves
// its reason alone, never old findings beside it.
TEST(BatchStartTest, EarlierReportIsRemovedWhenAJobStarts) {
  BatchProcess job("stale-report");
  fs::create_directories(job.report.parent_path());
  std::ofstream(job.report) << "findings of an earlier job";
  job.Run(job.root / "none" / "INDEX_C.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  EXPECT_EQ(job.process.exitCode, 1) << job.errors;
  EXPECT_FALSE(fs::exists(job.report));
  EXPECT_TRUE(job.Reason().has_value());
}

// A fault of the construction sample that the run must not pass over in silence: the
// report holds the finding it earns or, while its check is not built, stderr says that
// the check did not run.
TEST(BatchStartTest, FaultsOfTheConstructionSampleAreFoundOrToldAsNotChecked) {
  struct Case {
    const char* name;
    void (*breakMedium)(const fs::path& media);
    const char* finding;
    std::optional<engine::UnbuiltCheck> check;  // while its check is not built
  };
  const Case cases[] = {
      {"named-folder-absent",
       [](const fs::path& media) {
         // The management file names the order drawings' folder, which the medium lacks.
         const fs::path index = media / "INDEX_C.XML";
         std::string text = platform::Cp932ToUtf8(platform::ReadFileBytes(index.string()).value_or(""));
         const std::string after = "</適用要領基準>";
         const auto at = text.find(after);
         if (at == std::string::npos) FAIL() << "no 適用要領基準 in " << index;
         text.insert(at + after.size(), "<発注図フォルダ名>DRAWINGS</発注図フォルダ名>");
         std::ofstream(index, std::ios::binary | std::ios::trunc) << platform::Utf8ToCp932(text);
         fs::remove_all(media / "DRAWINGS");
       },
       "INDEX_C.XMLの発注図フォルダ名に記入されている「DRAWINGS」フォルダが存在しません。", std::nullopt},
      {"plan-xml-missing", [](const fs::path& media) { fs::remove(media / "PLAN" / "PLAN.XML"); },
       "PLAN\\PLAN.XMLが存在しません。", std::nullopt},
      {"undeclared-folder",
       [](const fs::path& media) {
         fs::create_directories(media / "EXTRA");
         std::ofstream(media / "EXTRA" / "NOTE.TXT") << "note";
       },
       "【注意】XMLに記載のないフォルダが存在しています。XMLに記載のないフォルダはミルドランへは登録されません。"
       "メディア番号1：EXTRA",
       std::nullopt},
  };
  for (const Case& c : cases) {
    BatchProcess job(c.name);
    const fs::path media = job.CopySample("construction");
    c.breakMedium(media);
    job.Run(media / "INDEX_C.XML");
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 0) << c.name << job.errors;
    const std::string report = job.ReportText().value_or("");
    const bool found = report.find(c.finding) != std::string::npos;
    const bool told = c.check && job.errors.find(engine::NotRunNotice(*c.check)) != std::string::npos;
    EXPECT_TRUE(found || told) << c.name << "\n" << report << "\n" << job.errors;
  }
}

}  // namespace
}  // namespace varnel::mainwin
