#include "shared/edition_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "csv_rows.h"
#include "data_folder.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

const fs::path kData = DataFolder();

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

// A companion edition the registry does not have for the file could never be checked.
TEST(EditionRegistry, CompanionEditionsAreRowsOfTheirFile) {
  std::set<std::string> codes;
  for (const auto& file : ManagementFiles()) {
    for (const auto& row : file.editions) codes.insert(row.edition);
  }
  int companions = 0;
  for (const auto& index : ManagementFiles()) {
    const std::string indexPath = index.xmlPath;
    if (indexPath != "INDEX_C.XML" && indexPath != "INDEX_D.XML") continue;
    const std::string kind(1, index.checkKind);
    for (const auto& management : index.editions) {
      for (const auto& file : ManagementFiles()) {
        if (file.checkKind != index.checkKind) continue;
        for (const auto& code : codes) {
          if (!IsCompanionEdition(kind, file.xmlPath, management.edition, code)) continue;
          ++companions;
          EXPECT_TRUE(IsRegistryEdition(file.xmlPath, code)) << kind << " " << management.edition << ": " << file.xmlPath
                                                             << " " << code;
        }
      }
    }
  }
  EXPECT_GT(companions, 0);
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
    bool zeroReportOriginals;
  };
  // R0712 is a survey and drawing edition, no index edition; H1606 is only refined.
  const Case cases[] = {
      {"?", false, false, false},     {"H1606", false, false, false}, {"H2005", false, false, false},
      {"H2012", true, false, false},  {"H2810", true, false, false},  {"R0403", false, false, false},
      {"R0503", false, true, false},  {"R0603", false, true, true},   {"R0712", false, false, false},
      {"R0802", false, true, true},   {"R0903", false, false, false},
  };
  for (const auto& c : cases) {
    const Edition edition = Edition::Parse(c.code);
    EXPECT_EQ(editions::IsCheckedBoringEdition(edition), c.checkedBoring) << c.code;
    EXPECT_EQ(editions::HasCorvFolderFlags(edition), c.corvFlags) << c.code;
    EXPECT_EQ(editions::HasZeroReportOriginals(edition), c.zeroReportOriginals) << c.code;
  }
}

}  // namespace
}  // namespace varnel::shared
