// The finding codes each checker family declares, held to the shipped catalogue and
// ErrMsg.CSV: every declared code has its texts in every edition that serves its file, every
// checker row of the catalogue is declared by some family, and every plug-in carries its
// family's declaration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "boring/finding_codes.h"
#include "boring/traits.h"
#include "construction/finding_codes.h"
#include "construction/traits.h"
#include "design/finding_codes.h"
#include "design/traits.h"
#include "drawing_photo/finding_codes.h"
#include "drawing_photo/traits.h"
#include "index_common/finding_codes.h"
#include "platform/cp932.h"
#include "platform/splitters.h"
#include "register/finding_codes.h"
#include "runtime/finding_codes.h"
#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"
#include "survey/finding_codes.h"
#include "survey/traits.h"
#include "folders_under_test.h"

namespace varnel {
namespace {

using runtime::CodeTable;
using runtime::FileCodes;

std::filesystem::path DataFolder() { return DataFolderUnderTest(); }

struct Family {
  const char* name;
  CodeTable table;
};
const Family kFamilies[] = {
    {"construction", construction::FindingCodes()}, {"index_common", indexfile::FindingCodes()},
    {"register", registers::FindingCodes()},         {"design", design::FindingCodes()},
    {"drawing-photo", drawing_photo::FindingCodes()}, {"survey", survey::FindingCodes()},
    {"boring", boring::FindingCodes()},
};

using MessageKey = std::tuple<std::string, std::string, int>;  // file key, edition, code

// The rows of ErrMsg.CSV (the texts of the checkers' catalogue rows).
std::set<MessageKey> MessageRows() {
  std::set<MessageKey> rows;
  const auto file = platform::ReadTableFile(DataFolder() / "CheckFile" / std::string(shared::kMessageTable));
  EXPECT_TRUE(file);
  if (!file) return rows;
  for (const std::string& line : file->lines) {
    const auto f = platform::SplitQuotedCsv(line);
    if (f.size() >= 3) rows.insert({f[0], f[1], std::atoi(f[2].c_str())});
  }
  return rows;
}

// The editions that serve a file key: those of the management files the key names, with a
// DTD and a rule table of their own. The test data sheets have no management file; they are
// told by the edition of GRNDTST.XML, which lists them.
std::vector<std::string> ServedEditions(const shared::EditionRegistry& registry, std::string_view fileKey) {
  const std::string_view key = fileKey == "TSnnnmmm.XML" ? "BORING\\TEST\\GRNDTST.XML" : fileKey;
  std::set<std::string> editions;
  for (const shared::ManagementFile& file : registry.Files()) {
    if (file.messageKey != key) continue;
    for (const shared::EditionRow& row : file.editions) {
      if (!row.dtd.empty() && !row.ruleTable.empty() && row.ruleTable != "-") editions.insert(std::string(row.edition));
    }
  }
  return {editions.begin(), editions.end()};
}

// The editions of a row that serve its file.
std::vector<std::string> RowEditions(const shared::EditionRegistry& registry, const FileCodes& row) {
  std::vector<std::string> out;
  const auto range = shared::EditionRange::Parse(row.editions.empty() ? "*" : row.editions);
  if (!range) return out;
  for (const std::string& edition : ServedEditions(registry, row.fileKey))
    if (range->Covers(edition)) out.push_back(edition);
  return out;
}

// What a table declares that has no text: "<id> <edition>" per gap, or the row that names
// no edition serving its file.
std::vector<std::string> MissingTexts(CodeTable table, const shared::FindingCatalogue& catalogue,
                                      const std::set<MessageKey>& messages, const shared::EditionRegistry& registry) {
  std::vector<std::string> gaps;
  for (const FileCodes& row : table) {
    const std::vector<std::string> editions = RowEditions(registry, row);
    if (editions.empty()) gaps.push_back(std::string(row.fileKey) + " [" + std::string(row.editions) + "]");
    for (int code : row.codes) {
      const std::string id = shared::ElementFindingId(row.fileKey, code, 0);
      for (const std::string& edition : editions) {
        const shared::FindingRow* found = catalogue.Find(id, shared::Edition::Parse(edition));
        if (found == nullptr || (found->fromMessageTables && !messages.contains({std::string(row.fileKey), edition, code})))
          gaps.push_back(id + " " + edition);
      }
    }
  }
  return gaps;
}

struct Shipped {
  shared::FindingCatalogue catalogue;
  shared::EditionRegistry registry;
  std::set<MessageKey> messages;
};
const Shipped& ShippedTables() {
  static const Shipped shipped = [] {
    shared::FindingCatalogueRead catalogue = shared::ReadFindingCatalogue(DataFolder());
    shared::EditionRegistryRead registry = shared::ReadEditionRegistry(DataFolder());
    EXPECT_TRUE(catalogue.catalogue) << catalogue.failure;
    EXPECT_TRUE(registry.registry) << registry.failure;
    return Shipped{catalogue.catalogue.value_or(shared::FindingCatalogue()),
                   registry.registry.value_or(shared::EditionRegistry()), MessageRows()};
  }();
  return shipped;
}

TEST(FindingCodes, EveryDeclaredCodeHasItsTextsInEveryEditionOfItsFile) {
  const Shipped& s = ShippedTables();
  for (const Family& family : kFamilies) {
    EXPECT_FALSE(family.table.empty()) << family.name;
    for (const std::string& gap : MissingTexts(family.table, s.catalogue, s.messages, s.registry))
      ADD_FAILURE() << family.name << " declares " << gap << " without its text";
  }
}

// A text the catalogue or ErrMsg.CSV lacks for one edition of the file is told by its id and
// edition: PLAN.XML is served by H2005, H2209 and H3103.
TEST(FindingCodes, AMissingTextIsToldByItsIdAndEdition) {
  const Shipped& s = ShippedTables();
  std::string failure;
  const auto catalogue = shared::FindingCatalogue::Parse(
      platform::Utf8ToCp932("ID,区分,要領バージョン,メッセージ,メッセージ説明\r\n"
                            "PLAN\\PLAN.XML/100,error,H2005/H2209,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
                            "PLAN\\PLAN.XML/110,error,H2005/H2209/H3103,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
                            "ELEMENT/REQUIRED,error,*,内容が記述されていません。,\r\n"),
      &failure);
  ASSERT_TRUE(catalogue) << failure;
  std::set<MessageKey> messages;
  for (const char* edition : {"H2005", "H2209", "H3103"}) messages.insert({"PLAN\\PLAN.XML", edition, 100});
  for (const char* edition : {"H2005", "H2209"}) messages.insert({"PLAN\\PLAN.XML", edition, 110});

  const FileCodes complete[] = {{"PLAN\\PLAN.XML", {1}}, {"PLAN\\PLAN.XML", {100, 110}, "H2005/H2209"}};
  EXPECT_TRUE(MissingTexts(complete, *catalogue, messages, s.registry).empty());
  const FileCodes gaps[] = {{"PLAN\\PLAN.XML", {100, 110}}, {"PLAN\\PLAN.XML", {100}, "R0603"}};
  EXPECT_EQ(MissingTexts(gaps, *catalogue, messages, s.registry),
            (std::vector<std::string>{"PLAN\\PLAN.XML/100 H3103", "PLAN\\PLAN.XML/110 H3103", "PLAN\\PLAN.XML [R0603]"}));
}

// A checker row of the catalogue in an edition that serves its file, which no family
// declares for that edition, is a text nothing can show.
TEST(FindingCodes, EveryCheckerRowOfTheCatalogueIsDeclared) {
  const Shipped& s = ShippedTables();
  std::set<MessageKey> declared;
  for (const Family& family : kFamilies) {
    for (const FileCodes& row : family.table) {
      for (const std::string& edition : RowEditions(s.registry, row))
        for (int code : row.codes) declared.insert({std::string(row.fileKey), edition, code});
    }
  }
  int checked = 0;
  for (const shared::FindingRow& row : s.catalogue.Rows()) {
    const auto slash = row.id.rfind('/');
    const std::string code = row.id.substr(slash + 1);
    if (slash == std::string::npos || code.empty() || code.find_first_not_of("0123456789") != std::string::npos)
      continue;  // an engine finding
    const std::string key = row.id.substr(0, slash);
    for (const std::string& edition : ServedEditions(s.registry, key)) {
      if (!row.editions.Covers(edition)) continue;
      EXPECT_TRUE(declared.contains({key, edition, std::stoi(code)}))
          << row.id << " " << edition << " (line " << row.line << ") is declared by no family";
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

// Every plug-in holds its rows to its family's declaration, which has the tables of the
// libraries it checks with.
TEST(FindingCodes, EveryPluginCarriesItsDeclaration) {
  const struct {
    const char* plugin;
    runtime::RuntimePolicy policy;
    std::string_view fileKey;
    int code;
  } cases[] = {
      {"FenraA", construction::kFenraA.policy, "PLAN\\PLAN.XML", 100},
      {"FenraB", construction::kFenraB.policy, "INDEX_C.XML", 600},
      {"FenraC", construction::kFenraC.policy, "REGISTER\\REGISTER.XML", 110},
      {"FenraD", construction::kFenraD.policy, "MEET\\MEET.XML", 260},
      {"MaltoA", design::kMaltoA.policy, "REPORT\\REPORT.XML", 100},
      {"MaltoB", design::kMaltoB.policy, "INDEX_D.XML", 540},
      {"MaltoC", design::kMaltoC.policy, "REGISTER\\REGISTER.XML", 111},
      {"MaltoD", design::kMaltoD.policy, "OPENREP\\OPENREP.XML", 120},
      {"PlenzA", drawing_photo::kPlenzAPolicy, "DRAWING\\DRAWING.XML", 609},
      {"LumaA", drawing_photo::kLumaAPolicy, "PHOTO\\PHOTO.XML", 260},
      {"TriskA", survey::kTriskA.policy, "SURVEY\\SURVEY.XML", 480},
      {"TriskB", survey::kTriskB.policy, "SURVEY\\DOC\\SURV_DOC.XML", 120},
      {"TriskC", survey::kTriskC.policy, "SURVEY\\SGTN\\SURV_SGT.XML", 260},
      {"TriskD", survey::kTriskD.policy, "SURVEY\\KITEN\\SURV_KTN.XML", 100},
      {"OrtaA", boring::kOrtaA.policy, "TSnnnmmm.XML", 390},
      {"OrtaB", boring::kOrtaB.policy, "BORING\\DATA\\BED.XML", 700},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.policy.codes, nullptr) << c.plugin;
    EXPECT_TRUE(c.policy.codes->Declares(c.fileKey, c.code)) << c.plugin;
    EXPECT_TRUE(c.policy.codes->Declares(c.fileKey, 2)) << c.plugin << ": the generic codes come with the file";
    EXPECT_FALSE(c.policy.codes->Declares(c.fileKey, 998)) << c.plugin;
  }
  EXPECT_FALSE(construction::kFenraA.policy.codes->Declares("REPORT\\REPORT.XML", 100));
}

}  // namespace
}  // namespace varnel
