#include "shared/edition_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shared/edition.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(VARNEL_SOURCE_DIR) / "data";

// The comma fields of each line of a CSV after its header, up to [EOF]; the fields the
// tests read are ASCII, so the CP932 bytes are compared as they are.
std::vector<std::vector<std::string>> CsvRows(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    if (line == "[EOF]") break;
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    rows.push_back(std::move(fields));
  }
  return rows;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

TEST(EditionRegistry, RowsAreThoseOfTheManagementTable) {
  using Row = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;
  std::multiset<Row> table, registry;
  for (const auto& f : CsvRows(kData / "CheckFile" / "XMLKanriList.CSV")) {
    ASSERT_GE(f.size(), 6u);
    table.insert({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  for (const auto& file : ManagementFiles()) {
    ASSERT_FALSE(file.editions.empty()) << file.xmlPath;
    for (std::size_t i = 0; i < file.editions.size(); ++i) {
      const EditionRow& row = file.editions[i];
      EXPECT_TRUE(Edition::Parse(row.edition).IsKnown()) << file.xmlPath << " " << row.edition;
      if (i > 0) {
        EXPECT_LT(Edition::Parse(file.editions[i - 1].edition), Edition::Parse(row.edition)) << file.xmlPath;
      }
      registry.insert({std::string(1, file.checkKind), file.xmlPath, file.workFolder, row.dtd, row.dtdVersion,
                       row.edition});
    }
  }
  EXPECT_EQ(registry, table);
}

TEST(EditionRegistry, EveryEditionHasItsData) {
  std::set<std::pair<std::string, std::string>> errorTexts, remedies;
  for (const auto& f : CsvRows(kData / "CheckFile" / "ErrMsg.CSV")) errorTexts.insert({f.at(0), f.at(1)});
  for (const auto& f : CsvRows(kData / "CheckFile" / "TaisyoMsg.CSV")) remedies.insert({f.at(0), f.at(1)});
  for (const auto& file : ManagementFiles()) {
    for (const auto& row : file.editions) {
      const std::string what = std::string(file.xmlPath) + " " + row.edition;
      EXPECT_TRUE(fs::is_regular_file(kData / "DtdLib" / FileName(row.dtd))) << what << ": " << row.dtd;
      EXPECT_TRUE(fs::is_regular_file(kData / "XML" / row.probe)) << what << ": " << row.probe;
      EXPECT_TRUE(Edition::Parse(row.servedBy).IsKnown()) << what;
      // An edition that is only refined into another is checked as that one: no rules, no messages.
      if (row.ruleTable == nullptr) continue;
      EXPECT_TRUE(fs::is_regular_file(kData / "CheckFile" / row.ruleTable)) << what << ": " << row.ruleTable;
      EXPECT_TRUE(errorTexts.contains({file.messageKey, row.edition})) << what << ": ErrMsg.CSV";
      EXPECT_TRUE(remedies.contains({file.messageKey, row.edition})) << what << ": TaisyoMsg.CSV";
      EXPECT_FALSE(PluginFor(file.family, row.servedBy).empty()) << what << ": no plug-in serves " << row.servedBy;
    }
  }
}

TEST(EditionRegistry, EveryIndexEditionHasItsCorvNamingTable) {
  for (const auto& file : ManagementFiles()) {
    const std::string xml = file.xmlPath;
    if (xml != "INDEX_C.XML" && xml != "INDEX_D.XML") continue;
    for (const auto& row : file.editions) {
      const std::string table = CorvNamingTable(std::string(1, file.checkKind), row.edition);
      EXPECT_TRUE(fs::is_regular_file(kData / "CheckFile" / table)) << xml << " " << row.edition << ": " << table;
    }
  }
}

TEST(EditionRegistry, EveryLayerRuleEditionHasItsTables) {
  const fs::path tables = kData / "CheckFile";
  for (const auto& row : DrawingLayerEditions()) {
    EXPECT_TRUE(Edition::Parse(row.edition).IsKnown()) << row.edition;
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

TEST(EditionRegistry, GuidelinesSelectLayerRuleEditions) {
  struct Case {
    bool survey;
    const char* fileEdition;
    const char* guideline;
    const char* layerEdition;
  };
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
  EXPECT_TRUE(IsRefinedByGuideline(SurveyLayerEditions(), "R0303"));
  EXPECT_FALSE(IsRefinedByGuideline(SurveyLayerEditions(), "R0603"));
}

TEST(EditionRegistry, GuidelinesRefineRegisteredEditions) {
  struct Case {
    const char* path;
    const char* edition;
    const char* guideline;
    const char* refined;  // null: the edition is not refined
  };
  const Case cases[] = {
      {"INDEX_C.XML", "R0203", "土木202103-01", "R0303"},
      {"INDEX_C.XML", "R0203", "土木202003-01", "R0203"},
      {"INDEX_C.XML", "R0303", "土木202103-01", nullptr},
      {"BORING\\BORING.XML", "H1606", "土木200812-01", "H2012"},
      {"BORING\\PIC\\COREPIC.XML", "H1606", "土木201610-01", "H2810"},
      {"BORING\\OTHRS\\OTHRFLS.XML", "H1606", "", "?"},
      {"BORING\\BORING.XML", "H2810", "土木200812-01", "?"},
      {"BORING\\BORING.XML", "H2012", "土木201610-01", nullptr},
      {"PHOTO\\PHOTO.XML", "H2005", "土木201009-01", "H2209"},
      {"PHOTO\\PHOTO.XML", "H2209", "土木200805-01", "H2005"},
      {"PHOTO\\PHOTO.XML", "H2209", "土木202403-01", "H2209"},
      {"SURVEY\\SURVEY.XML", "R0303", "土木202403-01", "R0603"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "H2012", "土木202403-01", "R0603"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "R0303", "土木202403-01", "R0303"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "R0303", "土木202512-01", "R0712"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "R0603", "土木202512-01", nullptr},
  };
  for (const auto& c : cases) {
    const EditionRefinement* r = FindRefinement(c.path, c.edition);
    if (c.refined == nullptr) {
      EXPECT_EQ(r, nullptr) << c.path << " " << c.edition;
    } else if (r == nullptr) {
      ADD_FAILURE() << c.path << " " << c.edition << " is not refined";
    } else {
      EXPECT_EQ(RefinedEdition(*r, c.guideline, c.edition), c.refined) << c.path << " " << c.edition;
    }
  }
}

TEST(EditionRegistry, GuidelinesPassOverDtdRowsOfEarlierEditions) {
  struct Case {
    DtdRowContext file;
    const char* edition;
    bool passedOver;
  };
  const Case cases[] = {
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202403-01", ""}, "R0503", true},
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202403-01", ""}, "R0603", false},
      {{"INDEX_D.XML", "INDEX_D.XML", "INDEX_D.XML", "土木202602-01", ""}, "R0603", true},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202602-01", ""}, "R0503", true},
      {{"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML", "土木202403-01", ""}, "R0503", false},
      {{"GRNDTST.XML", "GRNDTST.XML", "BORING\\TEST\\GRNDTST.XML", "土木201610-01", ""}, "H2012", true},
      {{"OTHRFLS.XML", "OTHRFLS.XML", "BORING\\OTHRS\\OTHRFLS.XML", "土木201610-01", ""}, "H1606", true},
      {{"OTHRFLS.XML", "othrfls.xml", "BORING\\OTHRS\\OTHRFLS.XML", "土木201610-01", ""}, "H1606", false},
      {{"SURV_KTN.XML", "SURV_KTN.XML", "SURVEY\\KITEN\\SURV_KTN.XML", "土木202003-01", "土木202403-01"}, "R0303",
       true},
      {{"SURV_KTN.XML", "SURV_KTN.XML", "SURVEY\\KITEN\\SURV_KTN.XML", "土木202403-01", "土木202003-01"}, "R0303",
       false},
      {{"SURVEY.XML", "SURVEY.XML", "SURVEY\\SURVEY.XML", "土木202003-01", "土木202003-01"}, "H2012", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassesOverDtdRow(c.file, c.edition), c.passedOver) << c.file.path << " " << c.edition;
  }
}

TEST(EditionRegistry, GuidelineTextsNameEditions) {
  struct Case {
    const char* xml;
    const char* guideline;
    GuidelineReader reader;
    const char* edition;
  };
  const Case cases[] = {
      {"INDEX_D.XML", "土木202003-01", GuidelineReader::Engine, "R0203"},
      {"SURVEY\\SURVEY.XML", "土木202003-01", GuidelineReader::Engine, "R0303"},
      {"SURVEY\\SURVEY.XML", "土木202003-01", GuidelineReader::Report, "R0303"},
      {"INDEX_D.XML", "土木202512-01", GuidelineReader::Engine, "R0712"},
      {"INDEX_D.XML", "土木202512-01", GuidelineReader::Report, "fallback"},
      {"INDEX_D.XML", "土木202602-01", GuidelineReader::Report, "R0802"},
      {"INDEX_D.XML", "土木200805-01", GuidelineReader::Engine, "fallback"},
      {"INDEX_D.XML", "", GuidelineReader::Engine, "fallback"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditionOfGuideline(c.xml, c.guideline, "fallback", c.reader), c.edition) << c.xml << " " << c.guideline;
  }
}

TEST(EditionRegistry, PluginEditions) {
  struct Case {
    const char* xml;
    const char* edition;
    const char* servedBy;
  };
  const Case cases[] = {
      {"INDEX_C.XML", "R0303", "R0203"}, {"INDEX_C.XML", "R0802", "R0203"}, {"INDEX_C.XML", "H3103", "H3103"},
      {"INDEX_D.XML", "R0603", "R0403"}, {"INDEX_D.XML", "R0203", "R0203"}, {"REPORT\\REPORT.XML", "R0603", "R0403"},
      {"PHOTO\\PHOTO.XML", "H2209", "H2005"}, {"PHOTO\\PHOTO.XML", "?", "?"},  {"INDEX_C.XML", "R0603", "R0603"},
      {"NOSUCH.XML", "H2005", "H2005"},
  };
  for (const auto& c : cases) EXPECT_EQ(PluginEditionOf(c.xml, c.edition), c.servedBy) << c.xml << " " << c.edition;
}

TEST(EditionRegistry, EditionSetsTakenFromTheRows) {
  struct Case {
    const char* code;
    bool checkedBoring;
    bool corvFlags;
  };
  // R0712 is a survey and drawing edition, no index edition; H1606 is only refined.
  const Case cases[] = {
      {"?", false, false},     {"H1606", false, false}, {"H2005", false, false}, {"H2012", true, false},
      {"H2810", true, false},  {"R0403", false, false}, {"R0503", false, true},  {"R0603", false, true},
      {"R0712", false, false}, {"R0802", false, true},  {"R0903", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(editions::IsCheckedBoringEdition(c.code), c.checkedBoring) << c.code;
    EXPECT_EQ(editions::HasCorvFolderFlags(c.code), c.corvFlags) << c.code;
  }
}

}  // namespace
}  // namespace varnel::shared
