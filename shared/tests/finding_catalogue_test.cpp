// The findings catalogue: its rows as a program reads them, the shipped catalogue held to
// the message tables ErrMsg.CSV and TaisyoMsg.CSV whose texts it names, and the keys and ids
// of a checker's element findings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data_folder.h"
#include "platform/cp932.h"
#include "platform/splitters.h"
#include "shared/finding_catalogue.h"

namespace varnel::shared {
namespace {

FindingCatalogue Shipped();

constexpr const char* kHeader = "ID,区分,要領バージョン,メッセージ,メッセージ説明\r\n";

std::optional<FindingCatalogue> Parsed(const std::string& rows, std::string* failure) {
  return FindingCatalogue::Parse(platform::Utf8ToCp932(kHeader + rows), failure);
}

TEST(FindingCatalogue, RowsThatDoNotFitFailWithTheirLine) {
  struct Case {
    const char* rows;
    const char* failure;
  };
  const Case cases[] = {
      {"A/B,error,*,x\r\n", "2行目: 項目が足りません。"},
      {",error,*,x,\r\n", "2行目: IDがありません。"},
      {"A/B,fatal,*,x,\r\n", "2行目: 区分「fatal」はerror、notice、noneのいずれでもありません。"},
      {"A/B,error,H2005-,x,\r\nA/C,error,2005,x,\r\n", "3行目: 要領バージョン「2005」が正しくありません。"},
      {"A/B,error,R0203-H2005,x,\r\n", "要領バージョン「R0203-H2005」が正しくありません。"},
      {"A/B,error,,x,\r\n", "要領バージョン「」が正しくありません。"},
      {"A/B,error,*,,\r\n", "2行目: メッセージがありません。"},
      {"A/B,error,*,{0}です。,\r\n", "2行目: {1}から{9}のほかに{}があります。"},
      {"A/B,error,*,{1です。,\r\n", "{1}から{9}のほかに{}があります。"},
      {"A/B,error,*,ErrMsg.CSV,説明\r\n", "メッセージがErrMsg.CSVならメッセージ説明はTaisyoMsg.CSVです。"},
      {"A/B,error,H2005,x,\r\nA/B,notice,R0203,y,\r\n", "3行目: A/Bの区分が2行目と違います。"},
      {"[EOF]\r\n", "CheckFile\\Findings.CSVがないか、空です。"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_FALSE(Parsed(c.rows, &failure)) << c.rows;
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.rows << " -> " << failure;
  }
}

TEST(FindingCatalogue, TheRowOfAnEditionAndTheSeverityOfAnId) {
  std::string failure;
  const auto catalogue = Parsed(
      "MEDIA/X,error,-H3103,\"古い{1}, {2}\",説明{1}\r\n"
      "MEDIA/X,error,R0203-,新しい{1},\r\n"
      "PLAN\\PLAN.XML/100,notice,H2005/H2209,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
      "RUN/END,none,*,終わり,\r\n"
      "MEDIA/Y,error,H2005/H2209,y,\r\n"
      "MEDIA/Z,notice,\"H2005/H2209\",\"z, {1}\",\r\n"
      "MEDIA/W,error,H2005/H2209,w,\r\n"
      "[EOF]\r\n"
      "AFTER/EOF,error,*,x,\r\n",
      &failure);
  ASSERT_TRUE(catalogue) << failure;
  const FindingRow* old = catalogue->Find("MEDIA/X", Edition::Parse("H2209"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->message, "古い{1}, {2}");
  EXPECT_EQ(old->explanation, "説明{1}");
  EXPECT_EQ(catalogue->Find("MEDIA/X", Edition::Parse("R0802"))->message, "新しい{1}");
  EXPECT_EQ(catalogue->Find("MEDIA/X", Edition::Parse("H3104")), nullptr);  // between the ranges
  EXPECT_EQ(catalogue->Find("MEDIA/X", Edition::Unknown()), nullptr);
  const FindingRow* plan = catalogue->Find("PLAN\\PLAN.XML/100", Edition::Parse("H2209"));
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->fromMessageTables);
  EXPECT_TRUE(plan->message.empty());
  EXPECT_EQ(catalogue->Find("PLAN\\PLAN.XML/100", Edition::Parse("H3103")), nullptr);
  EXPECT_NE(catalogue->Find("RUN/END", Edition::Unknown()), nullptr);
  EXPECT_FALSE(catalogue->Has("AFTER/EOF"));
  // Rows of the same editions, quoted or not, each speak for those editions alone.
  for (const char* id : {"MEDIA/Y", "MEDIA/Z", "MEDIA/W"}) {
    EXPECT_NE(catalogue->Find(id, Edition::Parse("H2005")), nullptr) << id;
    EXPECT_NE(catalogue->Find(id, Edition::Parse("H2209")), nullptr) << id;
    EXPECT_EQ(catalogue->Find(id, Edition::Parse("H2012")), nullptr) << id;
  }
  EXPECT_EQ(catalogue->Find("MEDIA/Z", Edition::Parse("H2005"))->message, "z, {1}");
  EXPECT_EQ(catalogue->Find("MEDIA/W", Edition::Parse("H2005"))->message, "w");

  EXPECT_EQ(catalogue->SeverityOf("MEDIA/X"), Severity::Error);
  EXPECT_EQ(catalogue->SeverityOf("PLAN\\PLAN.XML/100"), Severity::Notice);
  EXPECT_EQ(catalogue->SeverityOf("RUN/END"), Severity::None);
  EXPECT_EQ(catalogue->SeverityOf("NO/SUCH"), Severity::Error);  // never passes unseen
  EXPECT_EQ(catalogue->SeverityOf(""), Severity::None);
}

// The severities alone come to what the whole catalogue makes of the same bytes: its reason
// for a table that does not fit, its severity of every id of one that does. The bytes are
// read undecoded, so the rows where a byte means something else decoded are among them.
TEST(FindingSeverities, AgreeWithTheWholeCatalogue) {
  const std::string header = platform::Utf8ToCp932(kHeader);
  struct Case {
    std::string rows;  // CP932
    bool fits;
  };
  const auto cp932 = [](const char* utf8) { return platform::Utf8ToCp932(utf8); };
  // Many rows read whole (the first id is not ASCII), entered as they come.
  std::string many = cp932("識別/A,notice,*,x,\r\n");
  for (int i = 0; i < 300; ++i) many += "A/" + std::to_string(i) + (i % 3 == 0 ? ",notice" : ",error") + ",*,x,\r\n";
  const Case cases[] = {
      {many, true},
      {cp932("A/B,error,*,x\r\n"), false},
      {cp932(",error,*,x,\r\n"), false},
      {cp932("A/B,fatal,*,x,\r\n"), false},
      {cp932("A/B,error,H2005-,x,\r\nA/C,error,2005,x,\r\n"), false},
      {cp932("A/B,error,*,,\r\n"), false},
      {cp932("A/B,error,*,{0}です。,\r\n"), false},
      {cp932("A/B,error,*,x,説明{1\r\n"), false},
      {cp932("A/B,error,*,ErrMsg.CSV,説明\r\n"), false},
      {cp932("A/B,error,H2005,x,\r\nA/C,none,*,y,\r\nA/B,notice,R0203,y,\r\n"), false},
      {cp932("[EOF]\r\n"), false},
      {"", false},
      // ボ is 83 7B: its second byte is a '{' of no placeholder, and one after it is.
      {cp932("A/B,notice,*,【注意】ボーリング{1}の{2},ボ\r\n"), true},
      {cp932("A/B,notice,*,【注意】ボ{x,\r\n"), false},
      // An unknown pair (85 7B) decodes as U+FFFD and a '{' of its own.
      {"A/B,error,*,\x85{1},\r\n", true},
      {"A/B,error,*,\x85{x,\r\n", false},
      // A quote taken out of a field put 83 beside a '{' that, in its line, stands alone.
      {"A/B,notice,*,\"\x83\"{x,\r\n", false},
      // Ids and ranges of other than ASCII, quotes, blank lines and what follows [EOF].
      {cp932("識別/A,notice,*,x,\r\n識別/A,notice,H2005,y,\r\nA/B,error,H2005／R0203,x,\r\n"), false},
      {cp932("識別/A,notice,*,x,\r\n\r\nA/B,none,\"H2005/R0203\",\"x, {1}\",\r\n"
             "PLAN\\PLAN.XML/100,notice,H2005,ErrMsg.CSV,TaisyoMsg.CSV\r\n[EOF]\r\nA/B,error,*,x,\r\n"),
       true},
      {cp932("A/B,error,R0203-H2005,x,\r\n"), false},
      {cp932("A/B,error,*,x,\nA/C,notice,H2005/R0203,y,"), true},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.rows.empty() ? std::string() : header + c.rows;
    std::string wholeFailure, failure;
    const auto whole = FindingCatalogue::Parse(bytes, &wholeFailure);
    const auto severities = FindingSeverities::Parse(bytes, &failure);
    ASSERT_EQ(whole.has_value(), c.fits) << c.rows << " -> " << wholeFailure;
    ASSERT_EQ(severities.has_value(), c.fits) << c.rows << " -> " << failure;
    EXPECT_EQ(failure, wholeFailure) << c.rows;
    if (!c.fits) continue;
    for (const FindingRow& row : whole->Rows()) EXPECT_EQ(severities->Of(row.id), row.severity) << row.id;
    EXPECT_EQ(severities->Of("NO/SUCH"), Severity::Error);
    EXPECT_EQ(severities->Of(""), Severity::None);
  }
}

TEST(FindingSeverities, OfTheShippedCatalogue) {
  const auto bytes = platform::ReadFileBytes((DataFolder() / "CheckFile" / std::string(kFindingsTable)).string());
  ASSERT_TRUE(bytes);
  std::string failure;
  const auto severities = FindingSeverities::Parse(*bytes, &failure);
  ASSERT_TRUE(severities) << failure;
  const FindingCatalogue catalogue = Shipped();
  for (const FindingRow& row : catalogue.Rows()) EXPECT_EQ(severities->Of(row.id), row.severity) << row.id;
}

TEST(FindingCatalogue, EditionRanges) {
  struct Case {
    const char* range;
    const char* edition;
    bool covers;
  };
  const Case cases[] = {
      {"*", "?", true},          {"*", "R0802", true},       {"H2005", "H2005", true},  {"H2005", "H2209", false},
      {"H2005-H3103", "H2209", true}, {"H2005-H3103", "R0203", false}, {"R0203-", "R0803", true},
      {"R0203-", "H3103", false}, {"-H3103", "H1606", true},   {"-H3103", "?", false},
      {"H2005/R0403-R0503", "R0403", true}, {"H2005/R0403-R0503", "R0303", false},
  };
  for (const Case& c : cases) {
    const auto range = EditionRange::Parse(c.range);
    ASSERT_TRUE(range) << c.range;
    EXPECT_EQ(range->Covers(c.edition), c.covers) << c.range << " " << c.edition;
  }
  for (const char* bad : {"", "-", "H2005/", "H20O5", "H2005--R0203", "R0203-H2005"}) {
    EXPECT_FALSE(EditionRange::Parse(bad)) << bad;
  }
}

TEST(FindingCatalogue, ValuesPutIntoATextInTheirPlaces) {
  const std::vector<std::string> values = {"2", "PLAN\\PLAN.XML", "1"};
  EXPECT_EQ(FillFindingText("{1}枚目の{2}は{3}枚目の{2}と", values), "2枚目のPLAN\\PLAN.XMLは1枚目のPLAN\\PLAN.XMLと");
  EXPECT_EQ(FillFindingText("{5}と{x}と{", values), "と{x}と{");
}

TEST(FindingCatalogue, FileKeysAndIdsOfElementFindings) {
  struct Case {
    const char* listed;
    const char* messageKey;
    const char* explanationKey;
  };
  const Case cases[] = {
      {"INDEX_C.XML", "INDEX_C.XML", "INDEX_C.XML"},
      {"DRAWINGS\\DRAWINGS.XML", "DRAWING\\DRAWING.XML", "DRAWING\\DRAWING.XML"},
      {"BORING\\DATA\\BED0001.XML", "BORING\\DATA\\BED.XML", "BORING\\DATA\\BED.XML"},
      {"BORING\\TEST\\BRG0001\\TS001002.XML", "TSnnnmmm.XML", "TSnnnmmm.XML"},
      // A soil-test result list: the series key in ErrMsg.CSV, its own name in TaisyoMsg.CSV.
      {"BORING\\TEST\\STB0001.XML", "BORING\\TEST\\STBnnnn.XML", "BORING\\TEST\\STB0001.XML"},
      {"BORING\\TEST\\GRNDTST.XML", "BORING\\TEST\\GRNDTST.XML", "BORING\\TEST\\GRNDTST.XML"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindingFileKey(c.listed), c.messageKey) << c.listed;
    EXPECT_EQ(FindingFileKey(c.listed, false), c.explanationKey) << c.listed;
  }
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 1, 3), "ELEMENT/REQUIRED");
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 6, 0), "ELEMENT/REQUIRED");
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 2, 4), "ELEMENT/KIND_4");
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 3, 4), "ELEMENT/TOO_LONG");
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 4, 0), "ELEMENT/FIXED_LENGTH");
  EXPECT_EQ(ElementFindingId("PLAN\\PLAN.XML", 120, 0), "PLAN\\PLAN.XML/120");
}

// The shipped tables.
using MessageKey = std::tuple<std::string, std::string, std::string>;  // file key, edition, code

std::map<MessageKey, std::string> MessageRows(const char* table) {
  std::map<MessageKey, std::string> rows;
  const auto file = platform::ReadTableFile(DataFolder() / "CheckFile" / table);
  EXPECT_TRUE(file) << table;
  if (!file) return rows;
  for (const std::string& line : file->lines) {
    const auto f = platform::SplitQuotedCsv(line);
    if (f.size() < 3 || f[2] == "0") continue;  // the page-limit notice is no finding
    rows[{f[0], f[1], f[2]}] = f.size() > 3 ? f[3] : std::string();
  }
  return rows;
}

FindingCatalogue Shipped() {
  const FindingCatalogueRead read = ReadFindingCatalogue(DataFolder());
  EXPECT_TRUE(read.catalogue) << read.failure;
  return read.catalogue.value_or(FindingCatalogue());
}

// Every row of ErrMsg.CSV and TaisyoMsg.CSV is a finding of the catalogue in its edition, and
// every edition the catalogue gives a checker's finding has its rows in both tables: the
// catalogue names their texts and copies none, so neither can have what the other lacks.
TEST(ShippedFindingCatalogue, HoldsToTheMessageTables) {
  const FindingCatalogue catalogue = Shipped();
  const auto messages = MessageRows("ErrMsg.CSV");
  const auto explanations = MessageRows("TaisyoMsg.CSV");
  ASSERT_FALSE(messages.empty());
  std::set<std::string> editions;
  for (const auto& [key, text] : messages) editions.insert(std::get<1>(key));

  for (const auto& [key, text] : messages) {
    const auto& [file, edition, code] = key;
    const std::string id = file + "/" + code;
    const FindingRow* row = catalogue.Find(id, Edition::Parse(edition));
    ASSERT_NE(row, nullptr) << id << " " << edition << " is in ErrMsg.CSV, not in the catalogue";
    EXPECT_TRUE(row->fromMessageTables) << id;
    // Severity is the catalogue's: the text's mark says the same.
    EXPECT_EQ(row->severity == Severity::Notice, text.starts_with("【注意】")) << id << " " << edition;
    EXPECT_TRUE(explanations.contains(key)) << id << " " << edition << " is not in TaisyoMsg.CSV";
  }
  for (const auto& [key, text] : explanations) {
    EXPECT_TRUE(messages.contains(key)) << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key)
                                        << " is in TaisyoMsg.CSV alone";
  }
  for (const FindingRow& row : catalogue.Rows()) {
    if (!row.fromMessageTables) continue;
    const auto slash = row.id.rfind('/');
    ASSERT_NE(slash, std::string::npos) << row.id;
    for (const std::string& edition : editions) {
      if (!row.editions.Covers(edition)) continue;
      EXPECT_TRUE(messages.contains({row.id.substr(0, slash), edition, row.id.substr(slash + 1)}))
          << row.id << " " << edition << " (line " << row.line << ") has no row in ErrMsg.CSV";
    }
  }
}

// The catalogue's own texts carry the notice mark exactly where the severity says notice:
// an error is marked by the lists, a notice by its text.
TEST(ShippedFindingCatalogue, NoticesAndOnlyNoticesCarryTheirMark) {
  const FindingCatalogue catalogue = Shipped();
  for (const FindingRow& row : catalogue.Rows()) {
    if (row.fromMessageTables || row.severity == Severity::None) continue;
    EXPECT_EQ(row.severity == Severity::Notice, row.message.starts_with("【注意】")) << row.id;
    EXPECT_EQ(row.message.find("【エラー】"), std::string::npos) << row.id;
    EXPECT_EQ(row.message.find("【注意】", 1), std::string::npos) << row.id;
  }
}

}  // namespace
}  // namespace varnel::shared
