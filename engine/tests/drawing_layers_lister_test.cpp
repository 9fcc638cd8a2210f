/*
 * Loads layer names from small generated drawings and checks the names, the status and the
 * reported messages. A fixture test writes its input with Put, passes it with setup_ and a sink to
 * a load function, then compares the result and messages_, which the sink fills. SetUp creates the
 * work and temp folders first, and a test that needs other settings changes setup_ before loading.
 * The last test only splits literal text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/drawing_layers.h"

namespace varnel::engine {
namespace {

using testing::TextOf;

namespace fs = std::filesystem;

// The names are picked for their edges: trailing blanks to be trimmed, an inner blank to be kept,
// and DEFPOINTS2, which a filter for defpoints must not catch by its beginning alone.
const std::string kDrawing =
    "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n"
    "#1=PRESENTATION_LAYER_ASSIGNMENT('0','',());\n"
    "#2=PRESENTATION_LAYER_ASSIGNMENT('C-BMK  ','',());\n"
    "#3=PRESENTATION_LAYER_ASSIGNMENT('defpoints','',());\n"
    "#4=PRESENTATION_LAYER_ASSIGNMENT('D-TTL TXT','',());\n"
    "#5=PRESENTATION_LAYER_ASSIGNMENT('DEFPOINTS2','',());\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

std::vector<std::string> Names(const LayerLoadResult& result) {
  std::vector<std::string> names;
  for (const TLayNames& layer : result.names) names.push_back(layer.LayName);
  return names;
}

// A minimal stored ZIP holding one member.
std::string StoredZip(const std::string& name, const std::string& content) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : content) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  std::string out;
  auto p16 = [](std::string& s, std::uint32_t v) { s.push_back(char(v)); s.push_back(char(v >> 8)); };
  auto p32 = [&](std::string& s, std::uint32_t v) { p16(s, v & 0xFFFF); p16(s, v >> 16); };
  const auto size = std::uint32_t(content.size()), nameLen = std::uint32_t(name.size());
  p32(out, 0x04034b50); p16(out, 20); p16(out, 0); p16(out, 0); p16(out, 0); p16(out, 0x21);
  p32(out, crc); p32(out, size); p32(out, size); p16(out, nameLen); p16(out, 0);
  out += name + content;
  // Taken before the central record is added, because the end record needs both this offset and
  // the size counted from it.
  const auto centralAt = std::uint32_t(out.size());
  p32(out, 0x02014b50); p16(out, 20); p16(out, 20); p16(out, 0); p16(out, 0); p16(out, 0); p16(out, 0x21);
  p32(out, crc); p32(out, size); p32(out, size); p16(out, nameLen); p16(out, 0); p16(out, 0); p16(out, 0);
  p16(out, 0); p32(out, 0); p32(out, 0);
  out += name;
  const auto centralSize = std::uint32_t(out.size()) - centralAt;
  p32(out, 0x06054b50); p16(out, 0); p16(out, 0); p16(out, 1); p16(out, 1); p32(out, centralSize);
  p32(out, centralAt); p16(out, 0);
  return out;
}

class ListerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blanks here and in the folder names below put blanks in the work, temp and drawing
    // paths; the random number keeps runs apart.
    root_ = fs::temp_directory_path() / ("lister run " + std::to_string(std::random_device{}()));
    setup_.programFolder = VARNEL_BIN_DIR;
    setup_.workFolder = root_ / "work folder";
    setup_.tempFolder = root_ / "temp";
    setup_.batch = true;
    fs::create_directories(setup_.workFolder);
    fs::create_directories(setup_.tempFolder);
    fs::create_directories(root_ / "media root");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Put(const std::string& name, const std::string& bytes) {
    const fs::path path = root_ / "media root" / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  FindingSink Sink() {
    return [this](const Finding& f) { messages_.push_back(TextOf(f)); };
  }

  fs::path root_;
  LayerListerSetup setup_;
  std::vector<std::string> messages_;
};

TEST_F(ListerRunTest, NamesOfADrawingWithBlanksInItsPaths) {
  const auto result = LoadDrawingLayerNames(setup_, Put("my drawing.P21", kDrawing), Sink());
  ASSERT_EQ(result.status, LayerLoadStatus::Listed) << result.message;
  EXPECT_EQ(Names(result), (std::vector<std::string>{"0", "C-BMK", "defpoints", "D-TTL TXT", "DEFPOINTS2"}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ListerRunTest, EditionsBeforeH2005LeaveOutZeroAndDefpoints) {
  // The same drawing gives three names here instead of five: 0 and defpoints go, DEFPOINTS2 stays.
  const auto result = LoadLayerNames(setup_, Put("old.P21", kDrawing), Sink());
  ASSERT_EQ(result.status, LayerLoadStatus::Listed) << result.message;
  EXPECT_EQ(Names(result), (std::vector<std::string>{"C-BMK", "D-TTL TXT", "DEFPOINTS2"}));
}

TEST_F(ListerRunTest, CompressedDrawingIsListedFromAPrivateFolderThatIsRemoved) {
  const auto result = LoadDrawingLayerNames(setup_, Put("pack.P2Z", StoredZip("IN.P21", kDrawing)), Sink());
  ASSERT_EQ(result.status, LayerLoadStatus::Listed) << result.message;
  EXPECT_EQ(Names(result).size(), 5u);
  EXPECT_TRUE(fs::is_empty(setup_.tempFolder));

  // A file that cannot be unpacked ends as Error, not as ListerFailed, and must also leave the
  // temp folder empty.
  const auto broken = LoadDrawingLayerNames(setup_, Put("broken.P2Z", "not an archive"), Sink());
  EXPECT_EQ(broken.status, LayerLoadStatus::Error);
  EXPECT_TRUE(fs::is_empty(setup_.tempFolder));
}

TEST_F(ListerRunTest, UnreadableDrawingGivesTheFailureMessageAndNoNames) {
  const fs::path drawing = Put("bad one.P21", "ISO-10303-21;\nDATA;\n/*SXF never closed\n");
  const auto result = LoadDrawingLayerNames(setup_, drawing, Sink());
  EXPECT_EQ(result.status, LayerLoadStatus::ListerFailed);
  EXPECT_TRUE(result.names.empty());
  ASSERT_EQ(messages_.size(), 1u);
  // The blank of the file name appears as a question mark, and the next check allows no blank
  // anywhere in the message.
  EXPECT_NE(messages_[0].find("bad?one.P21のチェックに失敗しました。"), std::string::npos) << messages_[0];
  EXPECT_EQ(messages_[0].find(' '), std::string::npos);
}

TEST_F(ListerRunTest, ListerThatDoesNotStartNeverReusesEarlierNames) {
  // The old list is well formed, so reading it by mistake would give the name OLD-LAYER and not an
  // empty result.
  std::ofstream(setup_.workFolder / "LayerNames.txt") << "OLD-LAYER\t";
  setup_.programFolder = root_ / "no lister here";
  const auto result = LoadDrawingLayerNames(setup_, Put("a.P21", kDrawing), Sink());
  EXPECT_EQ(result.status, LayerLoadStatus::ListerFailed);
  EXPECT_TRUE(result.names.empty());
  EXPECT_EQ(messages_.size(), 1u);
}

#ifndef _WIN32
TEST_F(ListerRunTest, ListerOverTheTimeLimitIsAFailedDrawing) {
  const fs::path fake = root_ / "slow";
  fs::create_directories(fake);
  // The script writes a valid name first and only then outlasts the 300 ms limit, so the test
  // fails if output of a late run is used. With exec the sleep replaces the shell, so stopping
  // that process leaves no child behind.
  std::ofstream(fake / "Tessack") << "#!/bin/sh\nprintf 'LATE\\t' > \"$2\"\nexec sleep 5\n";
  // A file made by a stream has no execute permission; without it the script could not start, and
  // the time limit would not be reached.
  fs::permissions(fake / "Tessack", fs::perms::owner_all);
  setup_.programFolder = fake;
  setup_.timeLimit = std::chrono::milliseconds(300);
  const auto result = LoadDrawingLayerNames(setup_, Put("a.P21", kDrawing), Sink());
  EXPECT_EQ(result.status, LayerLoadStatus::ListerFailed);
  EXPECT_TRUE(result.names.empty());
}
#endif

TEST(SplitLayerNames, OneLineOfTabEndedNames) {
  struct Case {
    std::string content;
    std::vector<std::string> names;
  };
  // A tab ends a name and does not separate two, so "A\t\t" holds A and an empty name, yet a lone
  // tab gives no names. Quotes keep a tab inside a name, and a doubled quote stands for one.
  const std::vector<Case> cases = {
      {"", {}},
      {"\t", {}},
      {"0\t", {"0"}},
      {"A B\tC\t", {"A B", "C"}},
      {"A\r\n\tB\t", {"A", "B"}},
      {"A\t\t", {"A", ""}},
      {"\"X\tY\"\tZ\t", {"X\tY", "Z"}},
      {"\"Q\"\"R\"\t", {"Q\"R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(SplitLayerNames(c.content), c.names);
  }
}

}  // namespace
}  // namespace varnel::engine
