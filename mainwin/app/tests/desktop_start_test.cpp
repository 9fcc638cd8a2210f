// The programs that open windows: where a window can be shown they load them from the
// program folder; where none can, they end at once and say why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch_process.h"
#include "platform/process.h"
#include "program_folder_copy.h"
#include "shared/version.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;
using testing::BatchProcess;
using testing::TempOverride;

struct DesktopRun {
  platform::ProcessResult process;
  std::string errors;
  std::string output;
};

// Started with args and no display; the caller names the off-screen platform when
// offscreen is set, as a test run or a server with a virtual screen does.
// A display is named with display, no server behind it or not.
DesktopRun StartDesktop(const BatchProcess& job, const fs::path& program, std::chrono::milliseconds limit,
                        bool offscreen = true, const std::vector<std::string>& args = {},
                        const std::string& display = {}) {
  const TempOverride override(job.temp.string());
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  const std::optional<testing::EnvOverride> named =
      display.empty() ? std::nullopt : std::make_optional<testing::EnvOverride>("DISPLAY", display);
  const std::optional<testing::EnvOverride> platform =
      offscreen ? std::make_optional<testing::EnvOverride>("QT_QPA_PLATFORM", "offscreen") : std::nullopt;
  platform::ProcessOptions options;
  options.timeout = limit;
  options.errorFile = job.root / "stderr.txt";
  options.outputFile = job.root / "stdout.txt";
  DesktopRun run;
  run.process = platform::RunProcess(program, args, options);
  run.output = platform::ReadFileBytes(options.outputFile.string()).value_or("");
  run.errors = platform::ReadFileBytes(options.errorFile.string()).value_or("");
  return run;
}

// Each program that opens windows, with the module that holds them.
struct WindowProgram {
  const char* program;
  const char* module;
};
constexpr WindowProgram kWindowPrograms[] = {{"Varnel", "VarnelDesktop"}, {"Ostrip", "OstripWindows"}};

TEST(DesktopStartTest, WindowsComeFromTheModuleBesideTheProgram) {
  // A program that stays open keeps its heap as the C library sets it up.
  const testing::EnvOverride debug("VARNEL_DEBUG", "1");
  for (const WindowProgram& p : kWindowPrograms) {
    SCOPED_TRACE(p.program);
    BatchProcess job(std::string("windows-") + p.program);
    // A window waits for its user: still running when the time is up.
    const DesktopRun run = StartDesktop(job, fs::path(VARNEL_BIN_DIR) / p.program, std::chrono::milliseconds(4000));
    ASSERT_TRUE(run.process.started) << run.process.error;
    EXPECT_TRUE(run.process.timedOut) << "exit " << run.process.exitCode << ": " << run.errors;
    EXPECT_EQ(run.errors.find("を読み込めません。"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("heap tuning"), std::string::npos) << run.errors;
  }
}

TEST(DesktopStartTest, WithoutItsModuleTheProgramSaysSoAndEndsNonZero) {
  for (const WindowProgram& p : kWindowPrograms) {
    SCOPED_TRACE(p.program);
    BatchProcess job(std::string("no-module-") + p.program);
    const fs::path folder = job.root / "program";
    fs::create_directories(folder);
    varnel::CopyFromProgramFolder(p.program, folder);
    const DesktopRun run = StartDesktop(job, folder / p.program, std::chrono::milliseconds(60000));
    ASSERT_TRUE(run.process.started) << run.process.error;
    ASSERT_FALSE(run.process.timedOut);
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_NE(run.errors.find(std::string("画面のプログラム(") + p.module), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("を読み込めません。"), std::string::npos) << run.errors;
  }
}

// Without a display, or with one named that no X server answers (an ended remote session),
// every command line that would open a window ends at once with exit 2 and a Japanese
// reason (no text of the window toolkit), instead of waiting off screen or aborting.
TEST(DesktopStartTest, WithoutADisplayEveryWindowStartEndsAtOnce) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"Varnel", {}},
      {"Varnel", {"a"}},
      {"Varnel", {"a", "b"}},
      {"Varnel", {"a", "b", ""}},
      {"Varnel", {"caption", "", "0", "", ""}},  // the registration program's start
      {"Ostrip", {}},
      {"Ostrip", {"21.0.0", "C"}},
      {"Quillmar/Quillmar", {}},
      {"Quillmar/Quillmar", {"CHK", "C"}},
  };
  // 192.0.2.1 is of a block no host has: the connection is never answered.
  for (const std::string display : {"", ":87", "localhost:87.0", "192.0.2.1:0"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.program) + " " + ::testing::PrintToString(c.args) + " DISPLAY=" + display);
      BatchProcess job("no-display");
      const DesktopRun run = StartDesktop(job, fs::path(VARNEL_BIN_DIR) / c.program, std::chrono::milliseconds(5000),
                                          false, c.args, display);
      ASSERT_TRUE(run.process.started) << run.process.error;
      ASSERT_FALSE(run.process.timedOut) << run.errors;
      EXPECT_EQ(run.process.exitCode, 2) << run.errors;
      EXPECT_NE(run.errors.find("画面を表示できる環境ではないため、起動できません"), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find("qt."), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find("Could not"), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find("Reinstalling"), std::string::npos) << run.errors;
    }
  }
}

// A batch job runs as always with a display named that does not answer: its report, in
// either form, needs none.
TEST(DesktopStartTest, BatchRunsWithADisplayThatDoesNotAnswer) {
  for (const char* name : {"report.csv", "report.pdf"}) {
    SCOPED_TRACE(name);
    BatchProcess job("dead-display");
    job.report = job.root / "out" / name;
    job.display = ":87";
    job.Run(job.CopySample("construction") / "INDEX_C.XML");
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 0) << job.Reason().value_or("") << job.errors;
    EXPECT_TRUE(fs::is_regular_file(job.report));
  }
}

// --help and --version answer without any window, with or without a display.
TEST(DesktopStartTest, HelpAndVersionAnswerWithOrWithoutADisplay) {
  for (const bool offscreen : {false, true}) {
    for (const std::string ask : {"--help", "-h", "--version"}) {
      SCOPED_TRACE(ask + (offscreen ? " offscreen" : " no display"));
      BatchProcess job("info");
      const DesktopRun run =
          StartDesktop(job, fs::path(VARNEL_BIN_DIR) / "Varnel", std::chrono::milliseconds(5000), offscreen, {ask});
      ASSERT_FALSE(run.process.timedOut);
      EXPECT_EQ(run.process.exitCode, 0) << run.errors;
      if (ask == "--version") {
        EXPECT_EQ(run.output, "Varnel " VARNEL_VERSION_TEXT "\n");
        continue;
      }
      for (const char* part : {"管理ファイル", "結果ファイル", "対象工事番号", "<>", "1 Corvata", "2 BIM/CIM", "3 その両方",
                               "0 どちらでもない", "VARNEL_TEMP", "VARNEL_HEAP_TUNING", "VARNEL_DEBUG", "終了コード",
                               "ChkErrRes.txt"}) {
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
      }
    }
  }
}

}  // namespace
}  // namespace varnel::mainwin
