/*
 * Runs a small helper program to check how child processes are started, waited for and cleaned up.
 * The helper writes the arguments it got into a file, which EchoedArgs reads back, and its leading
 * options make it sleep, print or exit with a code. RunProcess waits and reports the outcome,
 * while StartProcess returns without one, so its test polls the file. Children scans /proc to show
 * that no ended child stays unreaped.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "helpers/scratch.h"
#include "platform/hooks.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ReadBytes;
using testing::ScratchDir;

const fs::path kEcho = ARGV_ECHO_PROGRAM;

// Splits the helper's file at NUL bytes, each of which ends one argument, so empty arguments
// survive: "a\0\0b\0" gives "a", "" and "b". Text after the last NUL is dropped, and bytes without
// a NUL give an empty list.
std::vector<std::string> EchoedArgs(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1) {
    args.push_back(bytes.substr(start, nul - start));
  }
  return args;
}

// Children of this process that have ended but were never waited for.
// Children of this process; only those that ended and were never waited for when zombies.
int Children(bool zombiesOnly) {
  int count = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    // Entries that are not processes have no readable stat line, and a process may end between the
    // listing and the read; both are passed over.
    if (!std::getline(stat, line)) continue;
    // The program name stands in parentheses and may itself hold blanks or a ")". Searching from
    // the end finds the true close: for "12 (a) b) Z 7" the scan starts after the second ")" and
    // reads state Z and parent 7.
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() &&
        (state == 'Z' || !zombiesOnly)) {
      ++count;
    }
  }
  return count;
}

int ZombieChildren() { return Children(true); }

TEST(Process, ArgumentsArriveUnchanged) {
  ScratchDir dir;
  // A shell would expand, split or redirect many of these, and joining them into one command line
  // would lose the empty and blank ones. "--exit" comes after the output file, where it must
  // arrive as plain data.
  const std::vector<std::string> hard = {
      "with blank", "say \"hi\"", "'single'", "$HOME", "${PATH}", "a;b", "`id`", "$(id)", "x && y", "*",
      "back\\slash\\", "", "  ", "|", "<in", ">out", "日本語 名前", "--exit", "-", "\t",
  };
  std::vector<std::string> args = {(dir / "out.bin").string()};
  args.insert(args.end(), hard.begin(), hard.end());
  ProcessResult r = RunProcess(kEcho, args);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(EchoedArgs(dir / "out.bin"), hard);
  EXPECT_FALSE(fs::exists(dir / "out"));  // nothing was redirected
}

TEST(Process, OutputAndErrorGoIntoNewFiles) {
  ScratchDir dir;
  // The old content is 25 bytes and the new text 15, so a file opened without being emptied would
  // keep the last 10 old bytes.
  testing::WriteBytes(dir / "out.txt", "an earlier, longer output");
  ProcessOptions options;
  options.outputFile = dir / "out.txt";
  options.errorFile = dir / "err.txt";
  ProcessResult r = RunProcess(kEcho, {"--say", "日本語 $HOME", (dir / "args.bin").string()}, options);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "日本語 $HOME");
  EXPECT_EQ(ReadBytes(dir / "err.txt"), "!日本語 $HOME");
}

// A program that ends at once through EndProcess still leaves what it wrote to its buffered
// standard output, and its exit code.
TEST(Process, AProgramEndedAtOnceLeavesItsOutputAndCode) {
  ScratchDir dir;
  ProcessOptions options;
  // Standard output sent to a file is fully buffered, so a text this short is still in memory when
  // the program ends and is lost unless it is flushed.
  options.outputFile = dir / "out.txt";
  options.errorFile = dir / "err.txt";
  ProcessResult r =
      RunProcess(kEcho, {"--say", "報告", "--exit", "3", "--end-process", "1", (dir / "args.bin").string()}, options);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "報告");
  EXPECT_EQ(ReadBytes(dir / "err.txt"), "!報告");
}

TEST(Process, WaitingEndsAsTheProgramDoes) {
  struct Case {
    const char* label;
    std::vector<std::string> options;
    ProcessOptions run;
    bool timedOut;
    int exitCode;
    bool wroteFile;
  };
  // The limit of 300 ms is far below the 20 s sleep, so that case can end early only by a kill. It
  // then reports -1, and no file, because the helper sleeps before it writes.
  ProcessOptions limit;
  limit.timeout = 300ms;
  ProcessOptions generous;
  generous.timeout = 20s;
  const std::vector<Case> cases = {
      {"exit code", {"--exit", "3"}, {}, false, 3, true},
      {"exit code with a limit", {"--exit", "5", "--sleep-ms", "50"}, generous, false, 5, true},
      {"killed at the limit", {"--sleep-ms", "20000"}, limit, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    std::vector<std::string> args = c.options;
    args.push_back((dir / "out.bin").string());
    auto start = std::chrono::steady_clock::now();
    ProcessResult r = RunProcess(kEcho, args, c.run);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.timedOut, c.timedOut);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(fs::exists(dir / "out.bin"), c.wroteFile);
    // Ten seconds lies below both the 20 s sleep and the generous 20 s limit, so waiting out
    // either one fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  }
  // A killed child must be waited for as well, or it would stay as a zombie and be counted.
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST(Process, PumpsAndRunsInTheGivenFolder) {
  ScratchDir dir;
  int pumps = 0;
  SetPumpHook([&] { ++pumps; });
  ProcessOptions options;
  options.pumpWhileWaiting = true;
  // The helper gets the bare name relative.bin, so the file lands in dir only if the child really
  // runs there.
  options.workingDirectory = dir.path();
  options.hidden = true;
  ProcessResult r = RunProcess(kEcho, {"--sleep-ms", "200", "relative.bin", "x"}, options);
  // The hook refers to the local counter and must go before the test returns. It is cleared ahead
  // of the ASSERT, since a failing ASSERT leaves the function at once.
  SetPumpHook(nullptr);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GT(pumps, 0);
  EXPECT_EQ(EchoedArgs(dir / "relative.bin"), std::vector<std::string>{"x"});
}

TEST(Process, ProgramsThatCannotStart) {
  ScratchDir dir;
  testing::WriteBytes(dir / "plain.txt", "not a program");
  struct Case {
    const char* label;
    fs::path program;
    ProcessOptions options;
  };
  // The helper itself can run, so a failure in this case comes from the folder alone.
  ProcessOptions badFolder;
  badFolder.workingDirectory = dir / "no-such-folder";
  const std::vector<Case> cases = {
      {"missing", dir / "missing-program", {}},
      {"not executable", dir / "plain.txt", {}},
      {"not searched on PATH", "sh", {}},
      {"missing working folder", kEcho, badFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProcessResult r = RunProcess(c.program, {(dir / "out.bin").string()}, c.options);
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.error.find("起動できませんでした"), std::string::npos) << r.error;
    std::string error;
    EXPECT_FALSE(StartProcess(c.program, {(dir / "out.bin").string()}, c.options, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Process, DetachedProgramLeavesNoZombie) {
  ScratchDir dir;
  std::string error;
  ASSERT_TRUE(StartProcess(kEcho, {(dir / "out.bin").string(), "detached arg"}, {}, &error)) << error;
  // One deadline covers both waits below, so a child that never writes or never ends makes the
  // test fail instead of hang.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (EchoedArgs(dir / "out.bin").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(EchoedArgs(dir / "out.bin"), std::vector<std::string>{"detached arg"});
  // The program ends right after writing: once it is gone, nothing of it may linger.
  while (Children(false) > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  // A zombie still counts in Children(false), so the loop above would run to the deadline and this
  // check would then report it.
  EXPECT_EQ(ZombieChildren(), 0);
}

}  // namespace
}  // namespace varnel::platform
