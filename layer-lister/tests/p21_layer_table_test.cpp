#include "lister/p21_layer_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lister/p21_string.h"

namespace varnel::lister {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VARNEL_TEST_DIR) / "tests" / "fixtures";

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("p21test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string Data(const std::string& instances) {
  return "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + instances + "ENDSEC;\nEND-ISO-10303-21;\n";
}

struct FixtureCase {
  const char* file;
  std::vector<std::string> names;
};

TEST(P21LayerTable, ReadsLayerDefinitionsInOrder) {
  const std::vector<FixtureCase> cases = {
      // multi-line instance, lower-case entity, '' escape, leading blank kept; a string
      // or comment mentioning the entity is no definition; a $ name is no layer
      {"assignments.P21", {"C-BMK", "C-STR-HTXT  ", " D-O'NEIL"}},
      // feature comments win over the assignment instances of the same file
      {"both_forms.P21", {"S-TTL", "C-BMK-BRDG", "D-O'BJ"}},
      // \X2\ to CP932 (道路), \\, \X\ and \S\ (no CP932 form: "?"), \X4\, malformed kept
      {"escapes.P21", {"C-\x93\xB9\x98\x48", "D-A\\B", "M-A?", "S-?", "C-\\X2\\12"}},
      {"no_layers.P21", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const P21LayerList list = ReadP21LayerNames(kFixtures / c.file);
    ASSERT_EQ(list.status, P21Status::Ok) << list.error;
    EXPECT_EQ(list.names, c.names);
  }
}

TEST(P21LayerTable, UnclosedCommentOrStringMakesTheDrawingUnreadable) {
  for (const char* file : {"unterminated_comment.P21", "unterminated_string.P21"}) {
    SCOPED_TRACE(file);
    const P21LayerList list = ReadP21LayerNames(kFixtures / file);
    EXPECT_EQ(list.status, P21Status::Unreadable);
    EXPECT_TRUE(list.names.empty());
    EXPECT_FALSE(list.error.empty());
  }
  EXPECT_EQ(ReadP21LayerNames(kFixtures / "missing.P21").status, P21Status::CannotOpen);
}

// Only an exchange structure is a drawing: a text file or an archive named .P21 is unreadable
// (the caller then says the drawing could not be checked), not a drawing without layers.
TEST(P21LayerTable, FileWithoutTheExchangeOpeningIsUnreadable) {
  struct Case {
    const char* name;
    std::string bytes;
    P21Status status;
  } cases[] = {
      {"text.P21", "just some text\r\n#1=PRESENTATION_LAYER_ASSIGNMENT('C-BMK','',());\r\n", P21Status::Unreadable},
      {"empty.P21", "", P21Status::Unreadable},
      {"archive.P21", std::string("PK\x03\x04\x14\x00", 6) + "D0PL001Z.P21", P21Status::Unreadable},
      {"comment.P21", "\r\n/* exported */ " + Data(""), P21Status::Ok},
      {"lower.P21", "iso-10303-21;\nDATA;\nENDSEC;\n", P21Status::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WriteTemp(c.name, c.bytes);
    const P21LayerList list = ReadP21LayerNames(path);
    EXPECT_EQ(list.status, c.status) << list.error;
    EXPECT_TRUE(list.names.empty());
    std::filesystem::remove(path);
  }
}

TEST(P21LayerTable, RawCp932NamesAreReadAsBytePairs) {
  // 表 (95 5C) and ソ (83 5C) end in a "\" byte, which belongs to the character:
  // read on its own it would turn the "\X2\" that follows into "\\" + "X2\".
  const std::string feature = "/*SXF\n#1 = layer_feature('C-\x95\x5C','1')\nSXF*/\n";
  const auto path = WriteTemp("raw.P21",
                              Data("#1=PRESENTATION_LAYER_ASSIGNMENT('D-\x95\x5C\x83\x5C','',());\n"
                                   "#2=PRESENTATION_LAYER_ASSIGNMENT('\x83\x5C\\X2\\0041\\X0\\','',());\n"));
  const P21LayerList list = ReadP21LayerNames(path);
  ASSERT_EQ(list.status, P21Status::Ok) << list.error;
  EXPECT_EQ(list.names, (std::vector<std::string>{"D-\x95\x5C\x83\x5C", "\x83\x5C" "A"}));

  const auto featurePath = WriteTemp("rawfeature.P21", Data(feature));
  EXPECT_EQ(ReadP21LayerNames(featurePath).names, std::vector<std::string>{"C-\x95\x5C"});
  std::filesystem::remove(path);
  std::filesystem::remove(featurePath);
}

TEST(P21LayerTable, NamesAreCutAtTheLibraryRowSize) {
  const std::string ascii(300, 'A');
  // 255 ASCII bytes then a double-byte character: cut before it, never inside.
  const std::string straddling = std::string(255, 'B') + "\x93\xB9" + "C";
  const auto path = WriteTemp("long.P21", Data("#1=PRESENTATION_LAYER_ASSIGNMENT('" + ascii + "','',());\n"
                                               "#2=PRESENTATION_LAYER_ASSIGNMENT('" + straddling + "','',());\n"));
  const P21LayerList list = ReadP21LayerNames(path);
  ASSERT_EQ(list.names.size(), 2u);
  EXPECT_EQ(list.names[0], std::string(256, 'A'));
  EXPECT_EQ(list.names[1], std::string(255, 'B'));
  std::filesystem::remove(path);
}

TEST(P21LayerTable, LibraryCallsDeliverRowsUntilTheEndFlag) {
  P21LayerTable table;
  ASSERT_EQ(table.Open(kFixtures / "assignments.P21"), 0);
  char row[kRowBufferSize];
  int endFlag = 0;
  std::vector<std::string> rows;
  do {
    table.ReadRow(row, &endFlag);
    rows.emplace_back(row);
  } while (endFlag != 1 && rows.size() < 10);
  EXPECT_EQ(rows, (std::vector<std::string>{"C-BMK", "C-STR-HTXT  ", " D-O'NEIL"}));
  table.Close();

  // A failed open still ends a read loop at once, with an empty row.
  EXPECT_NE(table.Open(kFixtures / "unterminated_comment.P21"), 0);
  row[0] = 'x';
  endFlag = 0;
  table.ReadRow(row, &endFlag);
  EXPECT_EQ(endFlag, 1);
  EXPECT_EQ(row[0], '\0');
}

TEST(P21String, DecodesEscapesOnly) {
  EXPECT_EQ(DecodeP21String("\\X2\\30A230A4\\X0\\"), "\x83\x41\x83\x43");  // アイ
  EXPECT_EQ(DecodeP21String("\\PA\\X"), "X");
  EXPECT_EQ(DecodeP21String("a\\b"), "a\\b");
  EXPECT_EQ(DecodeP21String("\\X\\zz"), "\\X\\zz");
}

}  // namespace
}  // namespace varnel::lister
