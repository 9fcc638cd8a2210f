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
#include "program_folder.h"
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

// However the report path is spelled ("\\" as a separator, relative or absolute), the one
// path the job judges is the one it writes: into the medium nothing, beside it the report.
TEST(BatchStartTest, ReportPathIsJudgedAsItIsWritten) {
  struct Case {
    const char* index;   // relative to the job's folder; "" before it: absolute
    const char* report;  // the same
    bool absolute;
    bool written;
  };
  const Case cases[] = {
      {"media/INDEX_C.XML", "media\\PLAN\\PLAN.XML", false, false},
      {"media/INDEX_C.XML", "media\\INDEX_C.XML", true, false},
      {"media/INDEX_C.XML", "media\\PLAN\\r.pdf", true, false},
      {"media/INDEX_C.XML", "out\\report.csv", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    BatchProcess job("report-spelling");
    const fs::path media = job.CopySample("construction");
    const auto before = TreeBytes(media);
    const std::string prefix = c.absolute ? job.root.string() + "/" : std::string();
    job.RunWith({prefix + c.index, prefix + c.report, "0"}, job.root);
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(TreeBytes(media), before);
    if (c.written) {
      EXPECT_EQ(job.process.exitCode, 0) << job.errors;
      EXPECT_TRUE(fs::is_regular_file(job.report));
      EXPECT_FALSE(job.Reason().has_value());
    } else {
      EXPECT_EQ(job.process.exitCode, 1) << job.errors;
      EXPECT_NE(job.errors.find("失敗理由: チェック結果ファイル" + prefix + c.report + "は"), std::string::npos) << job.errors;
    }
  }
}

// The job's temporary folder inside its medium or the program folder is refused before
// anything is made there, as the report path is.
TEST(BatchStartTest, TemporaryFolderInsideAMediumOrTheProgramFolderIsRefused) {
  for (const bool inMedium : {true, false}) {
    SCOPED_TRACE(inMedium ? "in the medium" : "in the program folder");
    BatchProcess job("temp-in-medium");
    const fs::path media = job.CopySample("construction");
    const auto before = TreeBytes(media);
    const fs::path temp = inMedium ? media / "TMPX" : fs::path(VARNEL_BIN_DIR) / job.root.filename();
    job.Run(media / "INDEX_C.XML", temp.string());
    const bool made = fs::exists(temp);
    fs::remove_all(temp);
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 1) << job.errors;
    EXPECT_FALSE(made);
    EXPECT_EQ(TreeBytes(media), before);
    EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"一時フォルダ「" + temp.string() +
                                             "」はチェックするメディアまたはプログラムのフォルダの中にあるため、使用できません。"
                                             "VARNEL_TEMPに別の場所を指定してください。\"\r\n");
    EXPECT_FALSE(fs::exists(job.report));
  }
}

// A management-file argument that is a folder or nothing at all stops the job with that cause, in the reason file beside the report; a folder given is the medium,
// never the folder above it.
TEST(BatchStartTest, AManagementFileThatIsNoneIsToldAsSuch) {
  struct Case {
    const char* name;
    std::string (*place)(const BatchProcess& job);  // returns argument 1
    const char* reasonEnd;                           // after argument 1
  };
  const Case cases[] = {
      {"folder", [](const BatchProcess& job) { return job.CopySample("construction").string(); },
       "はフォルダです。INDEX_C.XMLまたはINDEX_D.XMLを指定してください。"},
      {"nothing", [](const BatchProcess& job) { return (job.root / "none").string(); }, "）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchProcess job("no-management-file");
    const std::string index = c.place(job);
    job.RunWith({index, job.report.string(), "0"}, {});
    ASSERT_TRUE(job.process.started) << job.process.error;
    ASSERT_FALSE(job.process.timedOut);
    EXPECT_EQ(job.process.exitCode, 1) << job.errors;
    const std::string start = std::string(c.name) == "nothing" ? "INDEX_C.XMLまたはINDEX_D.XMLがありません。（"
                                                              : "管理ファイルとして指定された";
    EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"" + start + index + c.reasonEnd + "\"\r\n") << job.errors;
  }
}

// What stands at the report's place is judged where it is written, not only at the start:
// a link or hard link made there while the job runs is replaced, never written through, and
// a report folder that came to lie in the medium, or whose path leads elsewhere by the end,
// gets nothing. The medium keeps every byte. The report program of a program folder of the
// test's own makes the change just before it writes (or, for the reason file, fails).
TEST(BatchStartTest, TheReportsPlaceIsJudgedWhereItIsWritten) {
  struct Case {
    const char* name;
    const char* race;  // shell commands; OUT the report's folder, MEDIA the medium
    bool reportFails;
    int exit;
  };
  const Case cases[] = {
      {"reason-file-hard-linked", "ln \"$MEDIA/INDE_C06.DTD\" \"$OUT/ChkErrRes.txt\"", true, 1},
      {"report-hard-linked", "ln \"$MEDIA/PLAN/PLAN.XML\" \"$OUT/PLAN.XML\"", false, 0},
      {"report-linked", "ln -s \"$MEDIA/PLAN/PLAN.XML\" \"$OUT/PLAN.XML\"", false, 0},
      {"folder-made-a-link", "mv \"$OUT\" \"$OUT-moved\" && ln -s \"$MEDIA/PLAN\" \"$OUT\"", false, 1},
      {"folder-moved-into-the-medium", "mv \"$OUT\" \"$MEDIA/PLAN/OUT\" && ln -s \"$MEDIA/PLAN/OUT\" \"$OUT\"", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchProcess job("report-race");
    const fs::path media = job.CopySample("construction");
    const auto before = TreeBytes(media);
    const fs::path out = job.root / "out";
    const fs::path program = varnel::testing::PrivateProgramFolder(job.root);
    fs::remove(program / "Varnel");
    fs::copy_file(fs::path(VARNEL_BIN_DIR) / "Varnel", program / "Varnel");
    fs::remove(program / "Ostrip");
    std::ofstream(program / "Ostrip") << "#!/bin/sh\nOUT='" << out.string() << "'\nMEDIA='" << media.string() << "'\n"
                                      << c.race << "\n"
                                      << (c.reportFails ? std::string("exit 1")
                                                        : "exec '" + (fs::path(VARNEL_BIN_DIR) / "Ostrip").string() + "' \"$@\"")
                                      << "\n";
    fs::permissions(program / "Ostrip", fs::perms::owner_all);
    job.program = program / "Varnel";
    job.RunWith({(media / "INDEX_C.XML").string(), (out / "PLAN.XML").string(), "0"}, {});
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, c.exit) << job.errors;
    auto after = TreeBytes(media);
    std::erase_if(after, [](const auto& entry) { return entry.first == "PLAN/OUT"; });
    EXPECT_EQ(after, before);
    EXPECT_EQ(fs::hard_link_count(media / "PLAN" / "PLAN.XML"), 1u);
    EXPECT_EQ(fs::hard_link_count(media / "INDE_C06.DTD"), 1u);
    if (c.exit == 0) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / "PLAN.XML")));
      EXPECT_FALSE(fs::exists(out / "ChkErrRes.txt"));
    }
    if (c.reportFails) {
      EXPECT_TRUE(platform::ReadCp932File((out / "ChkErrRes.txt").string())
                      .value_or("")
                      .starts_with("失敗理由,\"チェック結果ファイルの出力に失敗しました。"));
    }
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
