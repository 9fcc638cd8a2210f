// The programs started without arguments load their windows from the program folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch_process.h"
#include "platform/process.h"
#include "program_folder_copy.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;
using testing::BatchProcess;
using testing::TempOverride;

struct DesktopRun {
  platform::ProcessResult process;
  std::string errors;
};

DesktopRun StartDesktop(const BatchProcess& job, const fs::path& program, std::chrono::milliseconds limit) {
  const TempOverride override(job.temp.string());
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  platform::ProcessOptions options;
  options.timeout = limit;
  options.errorFile = job.root / "stderr.txt";
  DesktopRun run;
  run.process = platform::RunProcess(program, {}, options);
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

}  // namespace
}  // namespace varnel::mainwin
