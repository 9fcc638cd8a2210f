#include "platform/splitters.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/scratch.h"
#include "platform/cp932.h"

namespace varnel::platform {
namespace {

using Fields = std::vector<std::string>;

TEST(Splitters, OneTableOverAllThree) {
  struct Case {
    const char* line;
    Fields commaText;
    Fields quotedCsv;
    Fields dropEmpty;
  };
  const std::vector<Case> cases = {
      {"a,b,c", {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
      {"a b,c", {"a", "b", "c"}, {"a b", "c"}, {"a b", "c"}},               // a blank splits comma text only
      {"  a , b ", {"a", "b"}, {"  a ", " b "}, {"  a ", " b "}},
      {"a,,b", {"a", "", "b"}, {"a", "", "b"}, {"a", "b"}},
      {"a,", {"a", ""}, {"a", ""}, {"a"}},                                   // trailing comma: empty last field
      {",a", {"", "a"}, {"", "a"}, {"a"}},
      {"\"x, y\",z", {"x, y", "z"}, {"x, y", "z"}, {"x, y", "z"}},           // quotes group and are removed
      {"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}, {"say \"hi\"", "1"}, {"say \"hi\"", "1"}},
      {"\"open,end", {"open,end"}, {"open,end"}, {"open,end"}},              // unclosed quote runs to the end
      {"1,名称 検査,4,254", {"1", "名称", "検査", "4", "254"}, {"1", "名称 検査", "4", "254"}, {"1", "名称 検査", "4", "254"}},
      {"a\tb", {"a", "b"}, {"a\tb"}, {"a\tb"}},
      {"\"\",x", {"", "x"}, {"", "x"}, {"x"}},
      {"", {}, {}, {}},
      {"   ", {}, {"   "}, {"   "}},
      {"a ,b\r\nc, ,d,", {"a", "b", "c", "", "d", ""}, {"a ", "b\r\nc", " ", "d", ""}, {"a ", "b\r\nc", " ", "d"}},
      {" a b ", {"a", "b"}, {" a b "}, {" a b "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommaText(c.line), c.commaText) << "comma text: " << c.line;
    EXPECT_EQ(SplitQuotedCsv(c.line), c.quotedCsv) << "quoted csv: " << c.line;
    EXPECT_EQ(SplitQuotedCsvDropEmpty(c.line), c.dropEmpty) << "drop empty: " << c.line;
    // The comma-text fields viewed in place where they can be, in copies where not; what the
    // fields held before goes.
    std::vector<std::string_view> textViews{"before"};
    std::vector<std::string> copies;
    SplitCommaTextViews(c.line, textViews, copies);
    EXPECT_EQ(Fields(textViews.begin(), textViews.end()), c.commaText) << "comma text viewed: " << c.line;
    std::vector<std::string_view> csvViews{"before"};
    std::deque<std::string> kept;
    SplitQuotedCsvViews(c.line, csvViews, kept);
    EXPECT_EQ(Fields(csvViews.begin(), csvViews.end()), c.quotedCsv) << "quoted csv viewed: " << c.line;
    // Without quotes the fields viewed in place are the quoted split's (an empty line is one
    // empty field there).
    if (std::string_view(c.line).find('"') == std::string_view::npos) {
      std::vector<std::string_view> views;
      SplitOnComma(c.line, views);
      const Fields expected = *c.line == '\0' ? Fields{""} : c.quotedCsv;
      EXPECT_EQ(Fields(views.begin(), views.end()), expected) << "in place: " << c.line;
    }
  }
}

TEST(Splitters, LineViewsCutAsTheTablesAre) {
  using Views = std::vector<std::string_view>;
  EXPECT_EQ(SplitLineViews("a\r\nb\n\nc\r"), (Views{"a", "b", "", "c"}));
  EXPECT_EQ(SplitLineViews("x\r\n"), (Views{"x"}));  // a final line end adds no line
  EXPECT_EQ(SplitLineViews(""), Views{});
  EXPECT_EQ(SplitLineViews("\n\r\n"), (Views{"", ""}));
  const std::string table = Utf8ToCp932("H\r\n1,工事\r\n[EOF]\r\n");
  EXPECT_EQ(SplitCp932Lines(table), (Fields{"H", "1,工事", "[EOF]"}));
}

TEST(Splitters, TableFileEndsAtEof) {
  testing::ScratchDir dir;
  struct Case {
    std::string content;  // UTF-8, written as CP932
    std::string header;
    Fields lines;
    bool sawEof;
    bool partial = false;
  };
  const std::vector<Case> cases = {
      {"NO,名称\r\n1,工事名\r\n2,①\r\n[EOF]\r\n3,後\r\n", "NO,名称", {"1,工事名", "2,①"}, true},
      {"[EOF]\r\n1,a\r\n[EOF]\r\n", "[EOF]", {"1,a"}, true},         // line 1 is the header whatever it holds
      {"H\n[EOF]\n", "H", {}, true},
      {"H\n1,a\n2,b", "H", {"1,a", "2,b"}, false},                    // no [EOF]: to the end of the file
      {"H\n [EOF]\n1\n", "H", {" [EOF]", "1"}, false},               // only the exact line ends the table
      {"", "", {}, false},
      // The partial-list mark as the last line, after [EOF] or in place of it: never data.
      {"H\r\n1,a\r\n[EOF]\r\n#VARNEL-PARTIAL\r\n", "H", {"1,a"}, true, true},
      {"H\r\n1,a\r\n#VARNEL-PARTIAL", "H", {"1,a"}, false, true},
      {"H\r\n#VARNEL-PARTIAL\r\n1,a\r\n[EOF]\r\n", "H", {"#VARNEL-PARTIAL", "1,a"}, true, false},  // only last
  };
  int n = 0;
  for (const Case& c : cases) {
    const auto file = dir / ("t" + std::to_string(n++) + ".CSV");
    testing::WriteBytes(file, Utf8ToCp932(c.content));
    std::optional<TableFile> table = ReadTableFile(file);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, c.header) << c.content;
    EXPECT_EQ(table->lines, c.lines) << c.content;
    EXPECT_EQ(table->sawEof, c.sawEof) << c.content;
    EXPECT_EQ(table->partial, c.partial) << c.content;
  }
  EXPECT_FALSE(ReadTableFile(dir / "missing.CSV").has_value());
  EXPECT_EQ(ReadCp932Lines(dir / "t0.CSV")->size(), 5u);
}

// A byte-order mark makes the file UTF-8; without one the same bytes are CP932.
TEST(Splitters, TextLinesFollowTheByteOrderMark) {
  testing::ScratchDir dir;
  testing::WriteBytes(dir / "bom.csv", "\xEF\xBB\xBF" "C,写真\r\nD,報告書\r\n");
  testing::WriteBytes(dir / "ansi.csv", Utf8ToCp932("C,写真\r\nD,報告書\r\n"));
  const Fields expected = {"C,写真", "D,報告書"};
  EXPECT_EQ(ReadTextLines(dir / "bom.csv"), expected);
  EXPECT_EQ(ReadTextLines(dir / "ansi.csv"), expected);
  EXPECT_FALSE(ReadTextLines(dir / "missing.csv").has_value());
}

}  // namespace
}  // namespace varnel::platform
