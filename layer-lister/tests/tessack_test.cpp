/*
 * Checks what the lister leaves behind for its caller: the exit code, the output file and the line
 * on stderr. Some tests start the built Tessack program through Run; others call DumpLayerNames in
 * this process, where the number of open attempts and the wait between them can be set. The
 * fixture gives each test a folder of its own under the temporary folder and deletes it
 * afterwards.
 */
#include "lister/dump_layer_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/process.h"

namespace varnel::lister {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = fs::path(VARNEL_TEST_DIR) / "tests" / "fixtures";

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string, which differs from the tab or comma expected below.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a path the way the program takes it, with ? for each blank: "draw ing.P21" becomes
// "draw?ing.P21", which RestoreBlanks turns back.
std::string Marked(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '?';
  return text;
}

class TessackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blanks in the folder name put marks into every path below it; the random number keeps
    // test runs side by side apart.
    dir_ = fs::temp_directory_path() / ("tessack test " + std::to_string(std::random_device{}()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Marks both paths itself, so the tests pass them as they are on disk.
  platform::ProcessResult Run(const fs::path& drawing, const fs::path& output) {
    platform::ProcessOptions options;
    options.hidden = true;
    options.timeout = std::chrono::seconds(30);
    return platform::RunProcess(fs::path(VARNEL_BIN_DIR) / "Tessack",
                                {Marked(drawing.string()), Marked(output.string())}, options);
  }

  fs::path dir_;
};

TEST_F(TessackTest, WritesEachNameTrimmedWithOneTabThroughBlankedPaths) {
  const fs::path drawing = dir_ / "draw ing.P21";
  fs::copy_file(kFixtures / "assignments.P21", drawing);
  const fs::path output = dir_ / "Layer Names.txt";
  // The new list is 27 bytes, shorter than this text, so a file overwritten without being
  // truncated would still show the old tail.
  std::ofstream(output) << "left over from an earlier drawing, longer than the new list";

  const auto result = Run(drawing, output);
  ASSERT_TRUE(result.started) << result.error;
  EXPECT_EQ(result.exitCode, kExitOk);
  // The two trailing blanks of "C-STR-HTXT  " are gone, the leading one of " D-O'NEIL" stays, and
  // the last name has its tab too.
  EXPECT_EQ(ReadAll(output), "C-BMK\tC-STR-HTXT\t D-O'NEIL\t");
}

TEST_F(TessackTest, DrawingWithoutLayersGivesOneTab) {
  const fs::path output = dir_ / "out.txt";
  const auto result = Run(kFixtures / "no_layers.P21", output);
  EXPECT_EQ(result.exitCode, kExitOk);
  // A lone tab means read but without layers, unlike the comma of a failed read.
  EXPECT_EQ(ReadAll(output), "\t");
}

TEST_F(TessackTest, UnreadableDrawingGivesTheFailureLineAndNonZeroExit) {
  const fs::path output = dir_ / "out.txt";
  const auto result = Run(kFixtures / "unterminated_comment.P21", output);
  EXPECT_EQ(result.exitCode, kExitDrawingUnreadable);
  EXPECT_EQ(ReadAll(output), ",");
}

TEST_F(TessackTest, OutputThatCannotBeCreatedEndsWithoutWriting) {
  const auto result = Run(kFixtures / "assignments.P21", dir_ / "no such folder" / "out.txt");
  EXPECT_EQ(result.exitCode, kExitNoOutput);
  // The missing parent folder must not be created on the way either.
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
}

TEST_F(TessackTest, MissingDrawingIsRetriedThenReportedAsUnreadable) {
  const fs::path output = dir_ / "out.txt";
  DumpOptions options;
  options.openAttempts = 3;
  options.retryWait = std::chrono::milliseconds(1);
  EXPECT_EQ(DumpLayerNames({(dir_ / "missing.P21").string(), output.string()}, options), kExitDrawingUnreadable);
  EXPECT_EQ(ReadAll(output), ",");
  // One argument alone names no output file, so there is nowhere to write even the failure line.
  EXPECT_EQ(DumpLayerNames({output.string()}), kExitNoOutput);
}

// Whoever started the lister learns on stderr why it ended without a list.
TEST_F(TessackTest, SaysOnStderrWhyItEndedWithoutAList) {
  DumpOptions options;
  options.openAttempts = 2;
  options.retryWait = std::chrono::milliseconds(1);
  const std::string output = (dir_ / "out.txt").string();
  struct Case {
    std::string drawing;
    std::string output;
    std::string line;
  };
  const std::string missing = (dir_ / "missing.P21").string();
  const std::string broken = (kFixtures / "unterminated_comment.P21").string();
  const std::string good = (kFixtures / "assignments.P21").string();
  const std::string nowhere = (dir_ / "no such folder" / "out.txt").string();
  for (const Case& c : {
           // The count of tries in the expected text follows openAttempts, 2 here.
           Case{missing, output, "Tessack: " + missing + ": 図面ファイルを開けません。（ファイルがありません。2回試しました。）\n"},
           Case{broken, output, "Tessack: " + broken + ": 図面ファイルの注釈または文字列が閉じていません。\n"},
           Case{good, nowhere, "Tessack: 出力ファイルを作れません: " + nowhere + "\n"},
           Case{good, output, ""},
       }) {
    ::testing::internal::CaptureStderr();
    DumpLayerNames({c.drawing, c.output}, options);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.drawing;
  }
}

TEST(RestoreBlanks, OnlyTheFirst256BytesAreMarks) {
  const std::string head(255, 'a');
  // The first mark is byte 256 and becomes a blank; the second is byte 257 and stays.
  EXPECT_EQ(RestoreBlanks(head + "??"), head + " ?");
  EXPECT_EQ(RestoreBlanks("C:\\My?Docs\\a?b.P21"), "C:\\My Docs\\a b.P21");
}

}  // namespace
}  // namespace varnel::lister
