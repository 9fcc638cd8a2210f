// The shipped rule tables of the management files against their shipped DTDs: one row per
// text element of the edition's structure, and the values real deliverables hold pass the
// generic check of their edition's table.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/call_context.h"
#include "runtime/generic_check.h"
#include "runtime/rule_table.h"
#include "shared/result_store.h"
#include "test_support.h"
#include "folders_under_test.h"

namespace varnel::runtime {
namespace {

namespace fs = std::filesystem;

const fs::path kData = varnel::DataFolderUnderTest();

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TChkTbls ReadTable(const std::string& name) {
  const auto text = platform::ReadCp932File((kData / "CheckFile" / name).string());
  EXPECT_TRUE(text.has_value()) << name;
  TChkTbls table;
  if (!text) return table;
  auto lines = Lines(*text);
  lines.erase(lines.begin());
  EXPECT_TRUE(ParseRuleTableLines(lines, table)) << name;
  return table;
}

// The names of the elements the DTD declares as text.
std::vector<std::string> TextElements(const fs::path& dtdFile) {
  std::vector<std::string> names;
  xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(dtdFile.c_str()));
  EXPECT_NE(dtd, nullptr) << dtdFile;
  if (!dtd) return names;
  for (xmlNodePtr node = dtd->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_DECL) continue;
    const auto* element = reinterpret_cast<xmlElementPtr>(node);
    if (element->etype == XML_ELEMENT_TYPE_MIXED) names.emplace_back(reinterpret_cast<const char*>(element->name));
  }
  xmlFreeDtd(dtd);
  return names;
}

struct TableOfDtd {
  std::string table;  // rule table of the XML and edition
  std::string dtd;    // the DTD the edition table names for them
};

// Every row of XMLKanriList.CSV for the management files whose checkers read these tables.
std::vector<TableOfDtd> ShippedPairs() {
  const std::vector<std::pair<std::string, std::string>> bases = {
      {"INDEX_C.XML", "INDEX_C"}, {"INDEX_D.XML", "INDEX_D"}, {"PLAN\\PLAN.XML", "PLAN"}, {"REPORT\\REPORT.XML", "REPORT"}};
  std::vector<TableOfDtd> pairs;
  const auto text = platform::ReadCp932File((kData / "CheckFile" / "XMLKanriList.CSV").string());
  if (!text) return pairs;
  for (const std::string& line : Lines(*text)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (fields.size() < 6) continue;
    for (const auto& [xml, base] : bases) {
      if (fields[1] != xml) continue;
      pairs.push_back({"CHECK_" + base + fields[5] + ".CSV", fields[3].substr(fields[3].find_last_of('\\') + 1)});
    }
  }
  return pairs;
}

TEST(ShippedRuleTables, OneRowPerTextElementOfTheEditionsDtd) {
  const auto pairs = ShippedPairs();
  // Every file read has its editions, however many the data gives.
  for (const char* base : {"CHECK_INDEX_C", "CHECK_INDEX_D", "CHECK_PLAN", "CHECK_REPORT"}) {
    ASSERT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const TableOfDtd& p) { return p.table.starts_with(base); }))
        << base;
  }
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.table + " " + pair.dtd);
    std::vector<std::string> rows;
    for (const auto& rule : ReadTable(pair.table)) rows.push_back(rule.name);
    auto elements = TextElements(kData / "DtdLib" / pair.dtd);
    ASSERT_FALSE(elements.empty());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "an element named twice";
    std::sort(elements.begin(), elements.end());
    EXPECT_EQ(rows, elements);
  }
}

// Every rule table shipped beside the programs (the directory tables have rows of another form).
std::vector<std::string> ShippedRuleTableNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kData / "CheckFile")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("CHECK_") && !name.starts_with("CHECK_DIR_") && name != "CHECK_REGIST.CSV") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Kinds 1 to 3 take half-width characters only, 8 to 10 numbers; every other kind lets
// full-width text through.
bool AllowsFullWidth(int kind) { return kind < 1 || (kind > 3 && kind < 8) || kind > 10; }

// A field that allows full-width text counts two CP932 bytes for each of its characters, in
// every table of every kind: its byte length is even, and a field of one name has one length
// wherever it stands, so that a 127-character value passes any 127-character field.
TEST(ShippedRuleTables, FullWidthFieldsCountTwoBytesPerCharacterEverywhere) {
  const auto names = ShippedRuleTableNames();
  ASSERT_GT(names.size(), 60u);
  std::map<std::string, std::pair<int, std::string>> lengthOf;  // element -> length, first table
  for (const auto& name : names) {
    for (const auto& rule : ReadTable(name)) {
      if (!AllowsFullWidth(rule.kind) || rule.len == 0) continue;
      SCOPED_TRACE(name + " " + rule.name);
      EXPECT_EQ(rule.len % 2, 0) << "a byte length of " << rule.len << " is no count of full-width characters";
      const auto [known, added] = lengthOf.try_emplace(rule.name, rule.len, name);
      EXPECT_EQ(rule.len, known->second.first) << "the length in " << known->second.second;
    }
  }
}

struct RealValue {
  const char* table;
  const char* element;
  std::string value;
};

void PrintTo(const RealValue& v, std::ostream* os) { *os << v.table << " " << v.element; }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Values of the kinds and lengths real files hold: a 70-character 工事名称, a 252-character
// 業務概要 of 503 bytes, a 13-character original report file name, and the codes of a
// tool-written INDEX_D.XML.
class ShippedRuleTablesPass : public ::testing::TestWithParam<RealValue> {};

TEST_P(ShippedRuleTablesPass, RealValue) {
  testing::TempEnv env;
  ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.rules = ReadTable(GetParam().table);
  ASSERT_NE(FindRule(ctx.rules, GetParam().element), nullptr);
  ctx.OpenErrData();
  RunGenericCheck(ctx, "A.XML", GetParam().element, GetParam().value);
  ctx.CloseErrData();
  const auto rows = shared::ReadAllRows(env.work() / "ERRDATA.cds");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty()) << GetParam().value << " gives code " << rows->front().err;
}

const std::string kLongWorkName = Repeat("一般国道百五十三号線飯田地区道路改良工事", 3) + "その二工区の舗装工事";  // 70
const std::string kSummary =
    Repeat("既設構造物の基礎地盤を把握するため調査ボーリングを実施し、", 8) + "標準貫入試験を行い、3次元地盤モデル作成";  // 252

// 64 full-width characters: the meeting record and document names of real construction sets.
const std::string kLongTitle = Repeat("国道百五十三号線根羽地区道路改良工事における", 2) + "施工計画の変更に関する協議（第二十一回）";  // 64

INSTANTIATE_TEST_SUITE_P(
    Values, ShippedRuleTablesPass,
    ::testing::Values(RealValue{"CHECK_INDEX_CH2005.CSV", "工事名称", kLongWorkName},
                      RealValue{"CHECK_INDEX_CH3103.CSV", "工事名称", kLongWorkName},
                      RealValue{"CHECK_INDEX_CR0503.CSV", "工事名称", kLongWorkName},
                      RealValue{"CHECK_INDEX_CR0503.CSV", "発注者コード", "32004006"},
                      RealValue{"CHECK_INDEX_CR0503.CSV", "住所コード", "20205"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務概要", kSummary},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務名称", "令和4年度　国道153号根羽地区地質調査業務委託"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "発注者機関事務所名", "長野県飯田建設事務所整備課道路第一係"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務実績システムバージョン番号", "5.0"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務実績システム登録番号", "4051347127"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "設計書コード", "100600040402673"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務分野コード", "1222037"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "業務キーワード", "三次元水理地質モデル"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "受注者コード", "K001340015"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "発注者機関コード", "32004006"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "西側境界座標経度", "1373956"},
                      RealValue{"CHECK_INDEX_DR0203.CSV", "北側境界座標緯度", "0351419"},
                      RealValue{"CHECK_REPORTH2005.CSV", "報告書オリジナルファイル名", "REP01_01.DOCX"},
                      RealValue{"CHECK_REPORTH2005.CSV", "報告書名", "地質調査業務報告書（本編）第1分冊その1"},
                      RealValue{"CHECK_REPORTH2005.CSV", "報告書ファイル作成ソフトウェア名", "文書作成ソフト 2019"},
                      RealValue{"CHECK_PLANH2209.CSV", "オリジナルファイル内容", "施工計画書（本文）"},
                      RealValue{"CHECK_MEETH2005.CSV", "打合せ簿名称", kLongTitle},
                      RealValue{"CHECK_MEETH2803.CSV", "打合せ簿名称", kLongTitle},
                      RealValue{"CHECK_MEETH3103.CSV", "打合せ簿オリジナルファイル日本語名", kLongTitle},
                      RealValue{"CHECK_OTHRSH2209.CSV", "資料名", kLongTitle},
                      RealValue{"CHECK_REGISTER_CR0203.CSV", "資料名", kLongTitle},
                      RealValue{"CHECK_REGISTER_DR0403.CSV", "台帳管理区分-大分類", kLongTitle},
                      RealValue{"CHECK_OPENREPR0403.CSV", "公開用成果品名", kLongTitle},
                      RealValue{"CHECK_SURVEYR0303.CSV", "測量区域名", kLongTitle},
                      RealValue{"CHECK_SURVXXXR0603.CSV", "測量成果名称", kLongTitle},
                      RealValue{"CHECK_SURV_DOCR0712.CSV", "ドキュメント名称", kLongTitle},
                      RealValue{"CHECK_DRAWINGH2903.CSV", "図面名", kLongTitle},
                      RealValue{"CHECK_PHOTOH2209.CSV", "写真タイトル", kLongTitle}));

TEST(ShippedRuleTablesPass, TheLongValuesHaveTheirLengths) {
  EXPECT_EQ(platform::Utf8ToCp932(kLongWorkName).size(), 140u);
  EXPECT_EQ(platform::Utf8ToCp932(kSummary).size(), 503u);
  EXPECT_EQ(platform::Utf8ToCp932(kLongTitle).size(), 128u);
}

}  // namespace
}  // namespace varnel::runtime
