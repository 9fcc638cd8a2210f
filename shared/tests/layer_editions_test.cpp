/*
 * Checks the two edition tables, one for drawings and one for surveys, that decide which layer
 * rules apply. The first test goes from each table row to the CSV files on disk, so that a row
 * cannot name an edition without its data. The second pairs a file's edition with a guideline and
 * checks which edition results.
 */
#include "shared/layer_editions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data_folder.h"
#include "shared/edition.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

TEST(LayerEditions, EveryLayerRuleEditionHasItsTables) {
  const fs::path tables = DataFolder() / "CheckFile";
  for (const auto& row : DrawingLayerEditions()) {
    EXPECT_TRUE(Edition::Parse(row.edition).IsKnown()) << row.edition;
    // The edition is appended to the stem, so an edition R0712 needs レイヤR0712.csv and
    // 図面種類R0712.csv.
    for (const char* stem : {"レイヤ", "図面種類"}) {
      EXPECT_TRUE(fs::is_regular_file(tables / (std::string(stem) + row.edition + ".csv"))) << stem << row.edition;
    }
  }
  for (const auto& row : SurveyLayerEditions()) {
    EXPECT_TRUE(Edition::Parse(row.edition).IsKnown()) << row.edition;
    for (const char* stem : {"測量レイヤ", "SurvFileFormatList"}) {
      EXPECT_TRUE(fs::is_regular_file(tables / (std::string(stem) + row.edition + ".csv"))) << stem << row.edition;
    }
  }
}

TEST(LayerEditions, GuidelinesSelectLayerRuleEditions) {
  struct Case {
    bool survey;
    const char* fileEdition;
    const char* guideline;
    const char* layerEdition;
  };
  // A guideline that refines nothing for the given table and edition leaves the file's edition:
  // 土木201803-01 turns survey H2012 into H3003 but keeps drawing H2005 and survey R0303.
  const Case cases[] = {
      {false, "H2005", "土木202512-01", "R0712"}, {false, "H2005", "土木201703-01", "H2903"},
      {false, "H2005", "", "H2005"},              {false, "H2005", "土木201803-01", "H2005"},
      {true, "H2012", "土木201803-01", "H3003"},  {true, "H2012", "土木202003-01", "H2012"},
      {true, "R0303", "土木202003-01", "R0303"},  {true, "R0303", "土木201803-01", "R0303"},
      {true, "R0603", "土木202403-01", "R0603"},  {false, "?", "土木202512-01", "?"},
  };
  for (const auto& c : cases) {
    const auto table = c.survey ? SurveyLayerEditions() : DrawingLayerEditions();
    EXPECT_EQ(LayerEditionOf(table, c.fileEdition, c.guideline), c.layerEdition) << c.fileEdition << " " << c.guideline;
  }
  EXPECT_TRUE(IsRefinedByGuideline(DrawingLayerEditions(), "H2005"));
  EXPECT_FALSE(IsRefinedByGuideline(DrawingLayerEditions(), "R0712"));
  // R0303 counts as refinable although both guidelines tried above leave it unchanged.
  EXPECT_TRUE(IsRefinedByGuideline(SurveyLayerEditions(), "R0303"));
  EXPECT_FALSE(IsRefinedByGuideline(SurveyLayerEditions(), "R0603"));
}

}  // namespace
}  // namespace varnel::shared
