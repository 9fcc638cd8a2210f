#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/editions.h"
#include "engine/layer_rules.h"
#include "engine/required_table.h"
#include "platform/cp932.h"
#include "folders_under_test.h"

namespace varnel::engine {
namespace {

using testing::TextOf;

namespace fs = std::filesystem;

fs::path U8(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

class LayerRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("layer_rules_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "CheckFile");
    tables_ = LayerRuleTables(root_ / "CheckFile");
    Table("図面種類H2903.csv", {"001,PL"});
    Table("レイヤH2903.csv", {"001,PL,-BMK-BRDG,T,28", "001,PL,-STR,F,28", "001,PL,-STR-HTXT,F,28",
                              "001,PL,-OLD,F,27", "001,CS,-CSONLY,F,28"});
    Table("図面種類H2803.csv", {"001,PL"});
    Table("レイヤH2803.csv", {"001,PL,-BMK-BRDG,T,27", "001,PL,-STR,F,27"});
    Table("測量レイヤR0303.csv", {"S-TTL,F", "S-BGD,F"});
    setup_.programFolder = VARNEL_BIN_DIR;
    setup_.workFolder = root_;
    setup_.tempFolder = root_;
    setup_.batch = true;
  }
  void TearDown() override { fs::remove_all(root_); }

  // marked: the shipped partial table's last line after [EOF].
  void Table(const std::string& name, const std::vector<std::string>& rows, bool marked = false) {
    std::string text = "header\r\n";
    for (const auto& r : rows) text += r + "\r\n";
    text += "[EOF]\r\n";
    if (marked) text += "#VARNEL-PARTIAL\r\n";
    std::ofstream(root_ / "CheckFile" / U8(name), std::ios::binary) << platform::Utf8ToCp932(text);
  }

  // A drawing the lister reads, with these layers, at the work folder's root.
  fs::path Drawing(const std::string& name, const std::vector<std::string>& layers) {
    const fs::path drawing = root_ / name;
    std::ofstream out(drawing);
    out << "ISO-10303-21;\nDATA;\n";
    int n = 0;
    for (const auto& layer : layers) out << "#" << ++n << "=PRESENTATION_LAYER_ASSIGNMENT('" << layer << "','',());\n";
    out << "ENDSEC;\n";
    return drawing;
  }

  // Codes after the rules, "ok" for accepted layers.
  std::vector<std::string> Judge(const std::string& xml, const std::string& file, const std::string& edition,
                                 const std::vector<std::string>& layers) {
    LayerCheckContext context{tables_, setup_, {}, gaiyo_, added_};
    std::vector<TLayNames> names;
    for (const auto& l : layers) names.push_back(TLayNames{l});
    if (!ApplyDrawingLayerRules(context, xml, file, edition, names)) return {"not checked"};
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(n.ErrFlg ? "ok" : std::to_string(n.ErrCode));
    return out;
  }

  fs::path root_;
  LayerRuleTables tables_{""};
  LayerListerSetup setup_;
  std::vector<TZumenGaiyo> gaiyo_ = {{"001D0PL001Z.P21", "001", "", "", "T"}, {"D0PL001Z.P21", "001", "", "", "T"},
                                     {"001D0PL002Z.P21", "001", "", "", "F"}};
  std::vector<TLayerJyoho> added_ = {{"001D0PL001Z.P21", "C-ADDED"}, {"001D0PL001Z.P21", "X-ADDED"}};
};

TEST_F(LayerRulesTest, LayerNamesOfALongNameEdition) {
  struct Case {
    const char* layer;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"C-STR", "ok"},           {"c-STR", "ok"},
      {"X-STR", "1"},            {"0", "1"},
      {"C-BMK-BRDG1", "ok"},     {"C-BMK-BRDGA", "ok"},
      {"C-BMK-BRDG0", "2"},      {"C-BMK-BRDG12", "2"},
      {"C-BMK-BRDGa", "2"},      {"CZ-BMK-BRDG", "2"},  // the stem must lead the name
      {"C-STR-HTXT-ABC", "ok"},  {"C-STR-HTXT-A-B", "2"},
      {"C-OLD", "2"},            {"C-CSONLY", "2"},     // another fiscal year; another drawing kind
      {"C-WORK", "3"},           {"D-OTRS", "3"},
      {"X-WORK", "1"},           {"C-ADDED", "ok"},
      {"X-ADDED", "ok"},         {"C-ORD", "2"},
  };
  std::vector<std::string> layers, expected;
  for (const Case& c : cases) {
    layers.push_back(c.layer);
    expected.push_back(c.result);
  }
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL001Z.P21", "H2903", layers), expected);
}

TEST_F(LayerRulesTest, OrdinanceLayersAndTwoEditionsInOneRun) {
  // H2903 first: its table must not answer for H2803 afterwards.
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL001Z.P21", "H2903", {"C-STR"}), std::vector<std::string>{"ok"});
  EXPECT_EQ(Judge("DRAWINGS\\DRAWINGS.XML", "D0PL001Z.P21", "H2803",
                  {"C-STR", "C-ORD", "C-ORD--1", "C-ORD--", "C-BMK-BRDG0"}),
            (std::vector<std::string>{"ok", "ok", "ok", "2", "ok"}));
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "D0PL001Z.P21", "H2803", {"C-ORD"}), std::vector<std::string>{"2"});
}

TEST_F(LayerRulesTest, DrawingsWithoutAnEntryOrNotToBeChecked) {
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL002Z.P21", "H2903", {"X-STR"}),
            std::vector<std::string>{"not checked"});
  // No entry: the kind is not in the table, so every layer but an added one is a code 2.
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL009Z.P21", "H2903", {"C-STR", "X-STR", "C-WORK", "X-WORK"}),
            (std::vector<std::string>{"2", "2", "3", "3"}));
}

// A layer that a table marked as partial does not hold may be one of the published table:
// the notice 4 instead of code 2. A missing responsible party, and the work layers, keep
// their codes; the unmarked tables above keep code 2, and so does a name that has not the
// shape of a layer name where the tables judge it.
TEST_F(LayerRulesTest, PartialTablesTurnUnlistedLayersIntoNotices) {
  Table("図面種類R0712.csv", {"001,PL"}, true);
  Table("レイヤR0712.csv", {"001,PL,-STR,F,07"}, true);
  Table("測量レイヤR0712.csv", {"S-TTL,F"}, true);
  EXPECT_TRUE(tables_.LayersPartial("R0712"));
  EXPECT_FALSE(tables_.LayersPartial("H2903"));
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL001Z.P21", "R0712", {"C-STR", "C-NEW", "X-NEW", "C-WORK", "C-ADDED"}),
            (std::vector<std::string>{"ok", "4", "1", "3", "ok"}));
  // No entry: the kind is not in the partial kind table, so no layer can be refused for sure.
  EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL009Z.P21", "R0712", {"C-STR", "X-STR", "C-WORK"}),
            (std::vector<std::string>{"4", "2", "3"}));
  // The shape of a layer name: capitals and digits in parts after "-"; the free fourth part of
  // the long-name editions is not judged.
  struct Shaped {
    const char* layer;
    const char* code;
  } shaped[] = {
      {"D-AB C", "2"}, {"c-NEW", "4"},     {"C-new", "2"},         {"C--NEW", "2"},     {"C-NEW-", "2"},
      {"C-", "2"},     {"C-NEW-2A", "4"},  {"C-STR-NEW-自由", "4"}, {"C-STR-N W-x", "2"}, {"C-ＮＥＷ", "2"},
  };
  for (const Shaped& c : shaped) {
    EXPECT_EQ(Judge("DRAWING\\DRAWING.XML", "001D0PL001Z.P21", "R0712", {c.layer}), std::vector<std::string>{c.code})
        << c.layer;
  }
  EXPECT_EQ(TextOf({LayerFindingId(4), {}}),
            "【注意】レイヤ名が同梱のレイヤ表にありません。同梱のレイヤ表は一部のレイヤ名のみを収録しています。"
            "公開されている基準で確認してください。");

  const fs::path drawing = Drawing("001D0PL001Z.P21", {"S-TTL", "S-NEW", "NEW", "S-N W"});
  LayerCheckContext context{tables_, setup_, {}, gaiyo_, added_};
  std::vector<TLayerResultTable> results;
  CheckSurveyDrawingLayers(context, drawing, 1, "R0712", results);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].wLayerName, "S-NEW");
  EXPECT_EQ(results[0].ErrCode, 4);
  EXPECT_EQ(results[1].wLayerName, "NEW");
  EXPECT_EQ(results[1].ErrCode, 2);
  EXPECT_EQ(results[2].wLayerName, "S-N W");
  EXPECT_EQ(results[2].ErrCode, 2);
}

TEST_F(LayerRulesTest, TableFilesMissingOrMalformed) {
  EXPECT_THROW(tables_.Layers("R0712"), RequiredTableError);
  Table("レイヤR0712.csv", {"001,PL,-STR,F,07", "001,PL,-SHORT"});
  EXPECT_THROW(tables_.Layers("R0712"), RequiredTableError);
  // What was read before the bad line stays in use.
  ASSERT_EQ(tables_.Layers("R0712").size(), 1u);
  EXPECT_TRUE(MatchLayerNameEx(tables_, "R0712", "001", "PL", "-STR"));
  // A table with its header alone would refuse every drawing kind.
  Table("図面種類R0712.csv", {});
  EXPECT_THROW(tables_.ZumenSyurui("R0712"), RequiredTableError);
}

TEST_F(LayerRulesTest, DrawingAndSurveyChecksThroughTheLister) {
  const fs::path drawing = Drawing("001D0PL001Z.P21", {"C-STR", "C-WORK", "S-TTL"});
  std::vector<std::string> messages;
  LayerCheckContext context{tables_, setup_, [&](const Finding& f) { messages.push_back(f.id); }, gaiyo_, added_};
  std::vector<TLayerResultTable> results;
  CheckDrawingLayers(context, "DRAWING\\DRAWING.XML", drawing, 2, "H2903", results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].wFName, "001D0PL001Z.P21");
  EXPECT_EQ(results[0].wLayerName, "C-WORK");
  EXPECT_EQ(results[0].ErrCode, 3);
  EXPECT_EQ(results[1].wLayerName, "S-TTL");
  EXPECT_EQ(results[1].ErrCode, 2);

  // A .P2Z of an edition that does not take them is not looked at.
  results.clear();
  CheckDrawingLayers(context, "DRAWING\\DRAWING.XML", root_ / "001D0PL001Z.P2Z", 1, "H2005", results);
  EXPECT_TRUE(results.empty());

  CheckSurveyDrawingLayers(context, drawing, 1, "R0303", results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].wLayerName, "C-STR");
  EXPECT_EQ(results[1].wLayerName, "C-WORK");
  EXPECT_EQ(results[1].ErrCode, 2);  // no notice for survey drawings

  results.clear();
  CheckP21LayersBeforeH2005(context, drawing, 1, results);
  EXPECT_EQ(results.size(), 3u);
  EXPECT_TRUE(messages.empty());
  EXPECT_THROW(CheckDrawingLayers(context, "DRAWING\\DRAWING.XML", root_ / "missing.P2Z", 1, "H2903", results),
               LayerCheckError);
}

TEST(LayerResults, GridSortedByMediumKeepingDrawingOrder) {
  std::vector<TLayerResultTable> results = {
      {2, "B.P21", "X-A", 1}, {1, "A.P21", "C-OK", 0}, {2, "B.P21", "C-B", 2}, {1, "A.P21", "C-WORK", 3}};
  GridModel grid;
  grid.SetCell(0, 3, "メッセージ");
  Engine engine;
  ShowLayerResults(engine, results, grid);
  ASSERT_EQ(grid.RowCount(), 4u);
  EXPECT_EQ(grid.Cell(1, 0), "1");
  EXPECT_EQ(grid.Cell(1, 2), "C-WORK");
  EXPECT_EQ(grid.Cell(1, 3), TextOf({LayerFindingId(3), {}}));
  EXPECT_EQ(grid.Id(1), "LAYER/WORK_OR_OTHERS");
  EXPECT_EQ(grid.Cell(2, 2), "X-A");
  EXPECT_EQ(grid.Cell(2, 3), "基準に存在しない責任主体です。");
  EXPECT_EQ(grid.Cell(3, 2), "C-B");
  EXPECT_EQ(grid.Id(2), "LAYER/PARTY");
}

TEST(LayerRuleData, ShippedTablesLoadWithTheirEditionsFiscalYear) {
  LayerRuleTables tables(varnel::DataFolderUnderTest() / "CheckFile");
  for (const char* edition : {"H2005", "H2803", "H2903", "R0712"}) {
    SCOPED_TRACE(edition);
    EXPECT_FALSE(tables.ZumenSyurui(edition).empty());
    // They hold the layers seen in real drawings, not the whole standard.
    EXPECT_TRUE(tables.ZumenSyuruiPartial(edition));
    EXPECT_TRUE(tables.LayersPartial(edition));
    const auto& rows = tables.Layers(edition);
    ASSERT_FALSE(rows.empty());
    for (const TLayerTable& row : rows) ASSERT_EQ(row.YoryoNendo, EditionFiscalYear(edition)) << row.wLayerName;
  }
  for (const char* edition : {"H2012", "H2803", "H3003", "R0303", "R0603", "R0712"}) {
    EXPECT_FALSE(tables.SurveyLayers(edition).empty()) << edition;
    EXPECT_TRUE(tables.SurveyLayersPartial(edition)) << edition;
  }
}

}  // namespace
}  // namespace varnel::engine
