/*
 * Holds the edition registry to the CSV tables and files of the data folder. The first tests walk
 * ManagementFiles() and each file's edition rows, comparing them with XMLKanriList.CSV and looking
 * for the DTDs, probes, rules and messages the rows name; the later ones put literal editions to
 * the lookup functions. An empty cell has a meaning the walks rely on: without a DTD the row is
 * not in the management table, and without a rules table it needs no messages.
 */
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

// Initialised at namespace scope, so DataFolder() has to work before any test has set anything up.
const fs::path kData = DataFolder();

// The last part of a path written with backslashes, which std::filesystem splits only on Windows.
// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so INDEX_C.XML comes back whole;
// in PHOTO\PHOTO.XML the backslash is at 5 and the name starts at 6.
std::string FileName(std::string_view path) { return std::string(path.substr(path.rfind('\\') + 1)); }

TEST(EditionRegistry, RowsAreThoseOfTheManagementTable) {
  using Row = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;
  // Multisets, so that row order does not matter but a row doubled on one side alone still makes
  // them differ.
  std::multiset<Row> table, registry;
  for (const auto& f : CsvRows(kData / "CheckFile" / "XMLKanriList.CSV")) {
    // Fatal, since the six cells read next must exist.
    ASSERT_GE(f.size(), 6u);
    table.insert({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  for (const auto& file : ManagementFiles()) {
    ASSERT_FALSE(file.editions.empty()) << file.xmlPath;
    for (std::size_t i = 0; i < file.editions.size(); ++i) {
      const EditionRow& row = file.editions[i];
      EXPECT_TRUE(Edition::Parse(row.edition).IsKnown()) << file.xmlPath << " " << row.edition;
      if (i > 0) {
        // Strictly ascending, so an edition listed twice fails too. This stands before the skip of
        // rows without a DTD, which are thereby held to the order as well.
        EXPECT_LT(Edition::Parse(file.editions[i - 1].edition), Edition::Parse(row.edition)) << file.xmlPath;
      }
      // An edition only a guideline names has no row there.
      if (row.dtd.empty()) continue;
      registry.insert({std::string(1, file.checkKind), std::string(file.xmlPath), std::string(file.workFolder),
                       std::string(row.dtd), std::string(row.dtdVersion), std::string(row.edition)});
    }
  }
  EXPECT_EQ(registry, table);
}

TEST(EditionRegistry, EveryEditionHasItsData) {
  // Only the first two cells are kept, file key and edition: one message of an edition is enough
  // to satisfy the check, whatever its code.
  std::set<std::pair<std::string, std::string>> errorTexts, remedies;
  for (const auto& f : CsvRows(kData / "CheckFile" / "ErrMsg.CSV")) errorTexts.insert({f.at(0), f.at(1)});
  for (const auto& f : CsvRows(kData / "CheckFile" / "TaisyoMsg.CSV")) remedies.insert({f.at(0), f.at(1)});
  for (const auto& file : ManagementFiles()) {
    for (const auto& row : file.editions) {
      if (row.dtd.empty()) continue;
      const std::string what = std::string(file.xmlPath) + " " + std::string(row.edition);
      // The edition whose plug-in checks the row, which need not be the row's own: INDEX_C.XML of
      // R0802 is served by R0203. PluginFor below is asked with this one.
      const std::string servedBy(row.Text(Feature::Plugin));
      EXPECT_TRUE(fs::is_regular_file(kData / "DtdLib" / FileName(row.dtd))) << what << ": " << row.dtd;
      EXPECT_TRUE(fs::is_regular_file(kData / "XML" / row.probe)) << what << ": " << row.probe;
      EXPECT_TRUE(Edition::Parse(servedBy).IsKnown()) << what;
      // An edition that is only refined into another is checked as that one: no rules, no messages.
      if (row.ruleTable.empty()) continue;
      EXPECT_TRUE(fs::is_regular_file(kData / "CheckFile" / row.ruleTable)) << what << ": " << row.ruleTable;
      // The message tables go by the file's messageKey, not by its path.
      const std::pair<std::string, std::string> key{std::string(file.messageKey), row.edition};
      EXPECT_TRUE(errorTexts.contains(key)) << what << ": ErrMsg.CSV";
      EXPECT_TRUE(remedies.contains(key)) << what << ": TaisyoMsg.CSV";
      EXPECT_FALSE(PluginFor(file.family, servedBy).empty()) << what << ": no plug-in serves " << servedBy;
    }
  }
}

TEST(EditionRegistry, EveryIndexEditionHasItsCorvNamingTable) {
  for (const auto& file : ManagementFiles()) {
    const std::string xml(file.xmlPath);
    if (xml != "INDEX_C.XML" && xml != "INDEX_D.XML") continue;
    for (const auto& row : file.editions) {
      const std::string table = CorvNamingTable(std::string(1, file.checkKind), row.edition);
      EXPECT_TRUE(fs::is_regular_file(kData / "CheckFile" / table)) << xml << " " << row.edition << ": " << table;
    }
  }
}

// The serving edition depends on the file as well: R0603 is served by R0403 for INDEX_D.XML but
// comes back unchanged for INDEX_C.XML. So do the edition asked for NOSUCH.XML and the edition ?.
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

// The sets are no thresholds: R0603 and R0802 have corvFlags while R0712 between them and R0903
// after them do not, so replacing membership by a comparison of editions would break these cases.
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

// The editions a management edition has beside it, with the kind of the set.
TEST(EditionRegistry, CompanionEditionsByKindAndManagementEdition) {
  struct Case {
    const char* kind;
    const char* xml;
    const char* management;
    const char* edition;
    bool belongs;
  };
  // The management edition decides as much as the companion does: R0403 of OPENREP.XML belongs
  // beside R0403 but not beside R0203.
  const Case cases[] = {
      {"C", "PHOTO\\PHOTO.XML", "H3103", "H2005", false},
      {"C", "PHOTO\\PHOTO.XML", "H3103", "H2209", true},
      {"C", "REGISTER\\REGISTER.XML", "H2005", "H2209", false},
      {"C", "REGISTER\\REGISTER.XML", "R0802", "R0203", true},
      {"D", "OPENREP\\OPENREP.XML", "R0203", "R0403", false},
      {"D", "OPENREP\\OPENREP.XML", "R0403", "R0403", true},
      {"D", "SURVEY\\SGTN\\SURV_SGT.XML", "R0802", "R0712", true},
      {"D", "SURVEY\\KITEN\\SURV_KTN.XML", "R0503", "R0303", true},
      {"D", "PHOTO\\PHOTO.XML", "R0303", "H2209", false},  // no design index edition R0303
      {"C", "BORING\\DATA\\BED0000.XML", "R0802", "H2810", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCompanionEdition(c.kind, c.xml, c.management, c.edition), c.belongs)
        << c.kind << " " << c.management << ": " << c.xml << " " << c.edition;
  }
  // These take no file path, only the kind, the management edition and the companion edition.
  EXPECT_TRUE(IsBoringSubCompanion("C", "H2209", "H2012"));
  EXPECT_FALSE(IsBoringSubCompanion("D", "H3103", "H2012"));
  EXPECT_TRUE(IsBoringSubCompanion("D", "R0802", "H2810"));
}

// An edition a guideline names for the plug-ins that take it: the register of the R0203
// construction plug-in names its files by every guideline from 土木201603-01, FenraB's
// documents not by 土木202602-01's MEET rules of R0802 ...
TEST(EditionRegistry, NamingEditionsOfGuidelinesForPlugins) {
  struct Case {
    const char* kind;
    const char* guideline;
    Feature feature;
    const char* plugin;
    // Empty where the guideline gives that plug-in no naming edition: 土木202602-01 names documents
    // by R0802 for plug-in H2209 but gives H3103 nothing, and 土木202999-01 yields an empty text
    // rather than an error.
    const char* naming;
  };
  const Case cases[] = {
      {"C", "土木202602-01", Feature::DocumentNamesBy, "H2209", "R0802"},
      {"C", "土木202602-01", Feature::DocumentNamesBy, "H3103", ""},
      {"C", "土木201903-01", Feature::DocumentNamesBy, "H3103", "H3103"},
      {"C", "土木201009-01", Feature::DocumentNamesBy, "H2209", ""},
      {"C", "土木202602-01", Feature::RegisterNamesBy, "R0203", "R0802"},
      {"C", "土木201603-01", Feature::RegisterNamesBy, "H2209", "H2803"},
      {"D", "土木202403-01", Feature::ReportNamesBy, "H3103", ""},
      {"D", "土木202403-01", Feature::ReportNamesBy, "R0403", "R0603"},
      {"D", "土木201903-01", Feature::RegisterNamesBy, "R0403", ""},
      {"D", "土木202999-01", Feature::RegisterNamesBy, "R0403", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamingEditionOf(c.kind, c.guideline, c.feature, c.plugin), c.naming)
        << c.kind << " " << c.guideline << " " << FeatureName(c.feature) << " " << c.plugin;
  }
}

}  // namespace
}  // namespace varnel::shared
