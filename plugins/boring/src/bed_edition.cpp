/*
 * Builds the two rule tables, H2810 and H2012, that decide which checks an element of a boring log
 * goes through and which finding code a failure gives. Small factories make single rules, and
 * RulesH2810 attaches lists of them to element names. MakeH2810 adds the name lists that steer
 * what is remembered while a log is read. MakeH2012 starts from the finished H2810 edition and
 * renames, drops, replaces and adds rows. Rules here are only data: bed_log.cpp finds a row
 * through RulesOf and applies its rules in order up to the first failure, so their order within a
 * row matters.
 */
#include "boring/bed_edition.h"

#include <map>
#include <set>

#include "platform/int_text.h"

namespace varnel::boring {
namespace {

using C = BedCheck;
using Codes = std::vector<std::string>;

// The factories use designated initializers, so the fields have to be named in the order BedRule
// declares them; fields left out keep their defaults.
BedRule Number() { return {.check = C::Number, .code = kBedNumber}; }
BedRule Whole() { return {.check = C::Whole, .code = kBedWhole}; }
BedRule Date() { return {.check = C::Date, .code = kBedDate}; }
BedRule List(int code, Codes codes) { return {.check = C::Codes, .code = code, .codes = std::move(codes)}; }
// Fails when the value is empty while the remembered value of codeElement equals code. Two lists
// of the edition must agree with such a rule: codeElement belongs in rememberedCodes, or nothing
// is remembered to compare with, and the element carrying the rule belongs in ruleWhenEmpty,
// because it is an empty value that has to be tested.
BedRule RequiredBy(std::string codeElement, std::string code, int finding = kBedNameRequired) {
  return {.check = C::RequiredBy, .code = finding, .a = std::move(codeElement), .b = std::move(code)};
}
// Both bounds pass. The check does not itself report text that is no number, so put Number()
// before it in the row.
BedRule Range(int code, double lo, double hi) { return {.check = C::Range, .code = code, .lo = lo, .hi = hi}; }
BedRule DepthOrder() { return {.check = C::DepthOrder, .code = kBedDepthOrder}; }
// lowerList names the list of lower depths collected so far. The upper depth must be at or below
// the last one, so with 3.50 collected, 3.50 passes and 3.40 is a finding.
BedRule UpperDepth(std::string lowerList) {
  return {.check = C::UpperDepth, .code = kBedUpperDepth, .a = std::move(lowerList)};
}
// Compares with the upper depth remembered for the current group. Equal depths pass, so an
// interval of zero thickness is accepted.
BedRule LowerDepth(std::string upper) {
  return {.check = C::LowerDepth, .code = kBedLowerDepth, .a = std::move(upper)};
}
// The four comparisons with BORING.XML share one finding code and differ only in how strictly
// texts have to agree.
BedRule Same(BedCheck check) { return {.check = check, .code = kBedSameAsBoring}; }
// A standard code, or one the judgement table declared.
BedRule ClassValue(Codes standard, std::string table) {
  // The table name doubles as the key under which the log's declared codes are collected, so it
  // must also stand in judgeTables.
  return {.check = C::ClassValue, .code = kBedClassValue, .codes = std::move(standard), .a = std::move(table)};
}

// One row of the tables: the elements that share the rules.
void Add(std::vector<BedElementRules>& rules, std::initializer_list<std::string> elements, std::vector<BedRule> steps) {
  // Each element gets its own copy of the steps. Rows are not merged: RulesOf returns the first
  // match, so a second row for the same name would have no effect.
  for (const auto& e : elements) rules.push_back({e, steps});
}

// Depth elements of an item: its lower depth against the record's upper depth.
std::string Upper(const std::string& lower) { return lower.substr(0, lower.size() - std::string("下端深度").size()) + "上端深度"; }
// The ending is cut by byte count without checking that it is there, so pass only names that end
// in 上端深度. 備考_上端深度 becomes 備考_下端深度.
std::string Lower(const std::string& upper) { return upper.substr(0, upper.size() - std::string("上端深度").size()) + "下端深度"; }

// One classification of the log: the element declaring its extra codes, the element with the lower
// depth, the element with the class itself, and the codes accepted without declaration.
// ClassesH2810 fills it by position, so the field order counts.
struct JudgeClass {
  std::string table, depth, element;
  Codes standard;
};

// Within a row the cheap format rule comes first, so that later rules get a value already known to
// be readable and a bad text yields the format finding. Row order matters only if a name were
// repeated.
std::vector<BedElementRules> RulesH2810(const std::vector<JudgeClass>& classes) {
  std::vector<BedElementRules> r;
  // Header and survey elements.
  Add(r, {"公開フラグ_コード"}, {List(kBedPublicFlagCode, {"0", "1"})});
  // Here the deciding code is "0", and the finding is its own one instead of the default
  // kBedNameRequired.
  Add(r, {"公開フラグ_備考"}, {RequiredBy("公開フラグ_コード", "0", kBedPublicRemarkMissing)});
  // Expands to 19 codes: 01 to 17, then 19 and 99. 18 is not accepted.
  Add(r, {"調査目的"}, {List(kBedPurposeCode, ExpandCodes({"01-17", "19", "99"}))});
  Add(r, {"調査対象"}, {List(kBedTargetCode, ExpandCodes({"01-20", "22", "99"}))});
  // Differing texts still pass when both read as the same whole number.
  Add(r, {"ボーリング連番"}, {Same(C::SameSerial)});
  // These are compared as plain text, so 35 and 35.0 would not match, unlike the numeric
  // comparison used for 孔口標高 and 総削孔長.
  Add(r, {"経度_度", "経度_分", "経度_秒", "緯度_度", "緯度_分", "緯度_秒", "測地系"}, {Same(C::SameText)});
  Add(r, {"取得方法コード"}, {List(kBedPositionMethodCode, {"01", "02", "03", "09"})});
  Add(r, {"取得方法説明"}, {RequiredBy("取得方法コード", "09")});
  Add(r, {"読取精度コード"}, {List(kBedReadAccuracyCode, {"0", "1", "2", "3", "4"})});
  Add(r, {"テクリスコード"}, {{.check = C::OwnerCode, .code = kBedTecrisCode}});
  Add(r, {"調査期間_開始年月日"}, {Date()});
  // Date comes first, so the order of the period is only looked at for an end date that passed the
  // date check.
  Add(r, {"調査期間_終了年月日"}, {Date(), {.check = C::PeriodOrder, .code = kBedPeriodOrder}});
  Add(r, {"孔口標高", "総削孔長"}, {Same(C::SameNumber)});
  Add(r, {"柱状図様式"}, {Same(C::SameLogForm)});
  // 0 and 180 themselves pass; Number stops anything unreadable before the range is tested.
  Add(r, {"角度"}, {Number(), Range(kBedAngleRange, 0, 180)});
  Add(r, {"方位"}, {Number(), Range(kBedBearingRange, -360, 360)});
  Add(r, {"地盤勾配"}, {Number(), Range(kBedSlopeRange, -90, 90)});
  Add(r, {"試錐機_能力", "エンジン_能力", "ポンプ_能力"}, {Number()});
  Add(r, {"試錐機_方法"}, {List(kBedDrillMethodCode, {"1", "2", "3", "9"})});
  Add(r, {"櫓種類コード"}, {List(kBedTowerKindCode, {"1", "2", "3", "4", "9"})});
  Add(r, {"櫓種類名称"}, {RequiredBy("櫓種類コード", "9")});
  // Layer, test and drilling elements.
  Add(r, {"工学的地質区分名現場土質名_下端深度", "色調_下端深度", "観察記事枠線_下端深度", "標準貫入試験_開始深度",
          "標準貫入試験詳細データ_開始深度", "相対密度稠度_下端深度", "地盤分類_下端深度", "コア採取率_下端深度",
          "最大コア長_下端深度", "RQD_下端深度", "コア質量_下端深度", "保孔管_下端深度"},
      {Number(), DepthOrder()});
  // These intervals may leave gaps but may not overlap the one before. The loop is needed because
  // each row names its own lower depth list, which Lower derives from the element name.
  for (const std::string e : {"観察記事_上端深度", "地質時代_上端深度", "地層岩体区分_上端深度", "断層破砕帯区分_上端深度",
                              "トレーサーによる地下水流動層検層_上端深度",
                              "トレーサーによる地下水流動層検層判定結果_上端深度", "備考_上端深度"})
    Add(r, {e}, {Number(), UpperDepth(Lower(e))});
  // No DepthOrder here: a lower depth is only held against its own upper depth. For ルジオン試験, whose
  // upper depth gets just Number further down, intervals may therefore overlap or go back up.
  for (const std::string e : {"観察記事_下端深度", "ルジオン試験_下端深度", "透水試験_下端深度", "P波試験_下端深度",
                              "S波試験_下端深度", "その他原位置試験_下端深度", "試料採取_下端深度", "地質時代_下端深度",
                              "地層岩体区分_下端深度", "断層破砕帯区分_下端深度", "計測機器_下端深度",
                              "トレーサーによる地下水流動層検層_下端深度",
                              "トレーサーによる地下水流動層検層判定結果_下端深度", "備考_下端深度"})
    Add(r, {e}, {Number(), LowerDepth(Upper(e))});
  Add(r, {"工学的地質区分名現場土質名_岩石群コード"}, {List(kBedRockGroupCode, {"1", "2", "3"})});
  Add(r, {"標準貫入試験_0_100打撃回数", "標準貫入試験_0_100貫入量", "標準貫入試験_100_200打撃回数",
          "標準貫入試験_100_200貫入量", "標準貫入試験_200_300打撃回数", "標準貫入試験_200_300貫入量",
          "標準貫入試験_合計打撃回数", "標準貫入試験_合計貫入量", "標準貫入試験詳細データ_打撃回数",
          "標準貫入試験詳細データ_貫入量", "標準貫入試験詳細データ_累積貫入量"},
      {Whole()});
  Add(r, {"ルジオン試験_上端深度", "ルジオン試験_損失水頭補正値_注水管", "ルジオン試験_圧力最大スケール",
          "ルジオン試験_注入量最大スケール", "ルジオン試験_圧力開始点", "ルジオン試験_注入量開始点",
          "ルジオン試験_ルジオン値", "ルジオン試験_限界圧力", "ルジオン試験詳細データ_有効圧力",
          "ルジオン試験詳細データ_注入量"},
      {Number()});
  Add(r, {"ルジオン試験_圧力管理方法コード"}, {List(kBedPressureControlCode, {"1", "2", "9"})});
  Add(r, {"ルジオン試験_圧力管理方法"}, {RequiredBy("ルジオン試験_圧力管理方法コード", "9")});
  Add(r, {"ルジオン試験_ルジオン値区分"}, {List(kBedLugeonClassCode, {"1", "2"})});
  // The number has to match a test number collected earlier in the same log.
  Add(r, {"ルジオン試験詳細データ_試験番号"}, {{.check = C::LugeonRef, .code = kBedLugeonRef}});
  Add(r, {"相対密度_コード", "相対稠度_コード"}, {List(kBedDensityCode, {"00", "10", "20", "30", "40", "50", "99"})});
  Add(r, {"相対密度_状態"}, {RequiredBy("相対密度_コード", "99")});
  Add(r, {"相対稠度_状態"}, {RequiredBy("相対稠度_コード", "99")});
  // Kept apart from the loop above because the matching lower depth gets its rules from the class
  // loop at the end, which adds DepthOrder as well.
  Add(r, {"破砕度_上端深度"}, {Number(), UpperDepth("破砕度_下端深度")});
  Add(r, {"孔内載荷試験_試験深度", "孔内載荷試験_初期圧", "孔内載荷試験_降伏圧", "孔内載荷試験_変形係数",
          "孔内載荷試験_割線弾性係数", "孔内載荷試験_接線弾性係数"},
      {Number()});
  Add(r, {"孔内載荷試験_試験方法コード"}, {List(kBedLoadTestMethodCode, {"11", "12", "13", "99"})});
  Add(r, {"孔内載荷試験_試験方法"}, {RequiredBy("孔内載荷試験_試験方法コード", "99")});
  Add(r, {"透水試験_上端深度", "透水試験_透水係数", "P波試験_上端深度", "P波試験_速度", "S波試験_上端深度", "S波試験_速度",
          "その他原位置試験_上端深度", "試料採取_上端深度"},
      {Number()});
  Add(r, {"透水試験_試験コード"}, {List(kBedPermeabilityTestCode, {"01", "02", "03", "10", "20", "30", "99"})});
  Add(r, {"透水試験_試験方法"}, {RequiredBy("透水試験_試験コード", "99")});
  Add(r, {"試料採取_採取方法コード"}, {List(kBedListedCode, {"100", "200", "250", "300", "350", "400", "450", "999"})});
  Add(r, {"試料採取_採取方法"}, {RequiredBy("試料採取_採取方法コード", "999")});
  Add(r, {"地質時代_形成年代上限", "地質時代_形成年代下限", "地質時代_変成年代上限", "地質時代_変成年代下限"},
      {{.check = C::GeoTime, .code = kBedListedCode}});
  Add(r, {"孔内水位_測定年月日", "削孔工程_測定年月日"}, {Date()});
  // Finding codes are shared between elements: kBedTowerKindCode also serves 櫓種類コード. The element
  // name in the finding tells them apart.
  Add(r, {"孔内水位_削孔状況コード", "保孔管_種別コード"}, {List(kBedTowerKindCode, {"1", "2", "3", "4", "9"})});
  Add(r, {"孔内水位_削孔状況"}, {RequiredBy("孔内水位_削孔状況コード", "9")});
  Add(r, {"孔内水位_孔内水位", "削孔工程_削孔深度", "削孔工程_ケーシング下端深度", "孔径孔壁保護_下端深度",
          "孔径孔壁保護_孔径", "削孔速度_下端深度", "削孔速度_削孔速度", "コアチューブビット_下端深度", "給圧条件_下端深度",
          "給圧条件_給圧", "回転数_下端深度", "回転数_回転数", "送水条件_下端深度", "送水条件_送水圧", "送水条件_送水量",
          "送水条件_排水量"},
      {Number()});
  Add(r, {"孔径孔壁保護_孔壁保護コード"}, {List(kBedDrillMethodCode, {"1", "2", "3", "9"})});
  Add(r, {"孔径孔壁保護_孔壁保護方法"}, {RequiredBy("孔径孔壁保護_孔壁保護コード", "9")});
  // Shares kBedDrillMethodCode with 試錐機_方法 but accepts 4 and 5 as well, so an equal finding code
  // does not mean an equal list.
  Add(r, {"送水条件_送水種類コード"}, {List(kBedDrillMethodCode, {"1", "2", "3", "4", "5", "9"})});
  Add(r, {"送水条件_送水種類"}, {RequiredBy("送水条件_送水種類コード", "9")});
  // Accepts 1 to 7 and 9. 8 is rejected, and 9 makes 断層破砕帯区分_性状 required.
  Add(r, {"断層破砕帯区分_性状コード"}, {List(kBedFaultCode, ExpandCodes({"1-7", "9"}))});
  Add(r, {"断層破砕帯区分_性状"}, {RequiredBy("断層破砕帯区分_性状コード", "9")});
  Add(r, {"コア採取率_採取率", "最大コア長_コア長", "RQD_RQD", "コア質量_コア質量"}, {Number()});
  Add(r, {"計測機器_上端深度", "トレーサーによる地下水流動層検層_削孔深度", "トレーサーによる地下水流動層検層_孔内水位",
          "トレーサーによる地下水流動層検層_電解質溶液濃度", "トレーサーによる地下水流動層検層詳細データ_測定深度",
          "トレーサーによる地下水流動層検層詳細データ_比抵抗値"},
      {Number()});
  Add(r, {"トレーサーによる地下水流動層検層_検層方法コード"}, {List(kBedPressureControlCode, {"1", "2", "9"})});
  Add(r, {"トレーサーによる地下水流動層検層詳細データ_検層番号"}, {{.check = C::LoggingRef, .code = kBedLoggingRef}});
  // Judgement tables and class values.
  for (const auto& c : classes) {
    // The rule's code covers only a repeated code. A malformed one is reported separately while
    // the rule is applied, so one value can give both findings.
    Add(r, {c.table}, {{.check = C::JudgeCode, .code = kBedJudgeCodeRepeated}});
    // 破砕度 is the one class whose records also have an upper depth. Its lower depth must be a
    // number, then exceed the previous lower depth, then not lie above its own upper depth.
    if (c.depth == "破砕度_下端深度") Add(r, {c.depth}, {Number(), DepthOrder(), LowerDepth("破砕度_上端深度")});
    else Add(r, {c.depth}, {Number(), DepthOrder()});
    // A class with an empty standard list, such as 岩級区分, accepts only codes the log has declared
    // in its table before this point.
    Add(r, {c.element}, {ClassValue(c.standard, c.table)});
  }
  return r;
}

// The leading zeros are part of the codes, and ExpandCodes keeps them: 硬軟区分 gets 34 three-digit
// codes, 011 to 067 with the gaps between the ranges left out.
std::vector<JudgeClass> ClassesH2810() {
  return {
      {"硬軟区分判定表_コード", "硬軟区分_下端深度", "硬軟区分_硬軟区分",
       ExpandCodes({"011-015", "021-025", "031-035", "041-045", "051-057", "061-067"})},
      {"ボーリングコアの形状区分判定表_コード", "ボーリングコアの形状区分_下端深度",
       "ボーリングコアの形状区分_ボーリングコアの形状区分", ExpandCodes({"011-018", "031-036"})},
      {"割れ目の状態区分判定表_コード", "割れ目の状態区分_下端深度", "割れ目の状態区分_割れ目の状態区分",
       ExpandCodes({"011-014", "021-029", "031-036", "041-049", "051-059", "061-069", "071-076"})},
      {"風化の程度区分判定表_コード", "風化の程度区分_下端深度", "風化の程度区分_風化の程度区分",
       ExpandCodes({"011-015", "021-025", "031-035", "051-056", "061-065", "071-076", "081-084"})},
      {"熱水変質の程度区分判定表_コード", "熱水変質の程度区分_下端深度", "熱水変質の程度区分_熱水変質の程度区分",
       ExpandCodes({"011-014", "021-024", "031-034"})},
      {"岩級区分判定表_コード", "岩級区分_下端深度", "岩級区分_岩級区分", {}},
      {"破砕度判定表_コード", "破砕度_下端深度", "破砕度_破砕度", {}},
  };
}

// The lists depend on one another by exact element name. A name missing from one of them raises no
// error; the rule that relies on it just works on missing state. Change the lists and RulesH2810
// together.
BedEdition MakeH2810() {
  BedEdition e;
  // Also a filter: from the geological time table only the lines whose third field equals this
  // text are loaded.
  e.edition = "H2810";
  e.geoTimeTable = "地質時代区分コードH2810.CSV";
  // Makes ParseBedLogs unpack the edition tag from the call; the tag later decides which owner
  // code list is read.
  e.takesEditionTag = true;
  // The kinds in logForms below are written with full-width parentheses, so ASCII ones in the
  // BORING.XML value are converted before the comparison.
  e.fullWidthLogKind = true;
  e.lengthElement = "総削孔長";
  // When one of these elements is entered, the log check notes whether it holds text, and that
  // answer decides whether conditionally required elements are required. It stands until the next
  // group in this list is entered.
  e.groups = {"色調", "観察記事", "観察記事枠線", "標準貫入試験", "標準貫入試験詳細データ", "標準貫入試験詳細データ_打撃",
              "ルジオン試験", "ルジオン試験詳細データ", "相対密度稠度", "硬軟区分判定表", "ボーリングコアの形状区分判定表",
              "割れ目の状態区分判定表", "風化の程度区分判定表", "熱水変質の程度区分判定表", "孔内載荷試験", "透水試験",
              "P波試験", "S波試験", "その他原位置試験", "試料採取", "地盤材料の工学的分類", "地質時代", "地層岩体区分",
              "孔内水位", "削孔工程", "孔径孔壁保護", "削孔速度", "コアチューブビット", "給圧条件", "回転数", "送水条件",
              "断層破砕帯区分", "岩級区分判定表", "岩級区分判定表_判定", "保孔管", "計測機器",
              "トレーサーによる地下水流動層検層", "トレーサーによる地下水流動層検層詳細データ",
              "トレーサーによる地下水流動層検層判定結果", "備考"};
  // Pairs of code element and group element. Meeting the group element forgets the code, so a
  // record without a code does not inherit the one before. 相対密度 clears two codes at once.
  e.rememberedCodes = {{"取得方法コード", "経度緯度情報"},
                       {"櫓種類コード", "櫓種類"},
                       {"ルジオン試験_圧力管理方法コード", "ルジオン試験"},
                       {"相対密度_コード", "相対密度"},
                       {"相対稠度_コード", "相対密度"},
                       {"孔内載荷試験_試験方法コード", "孔内載荷試験"},
                       {"透水試験_試験コード", "透水試験"},
                       {"試料採取_採取方法コード", "試料採取"},
                       {"地質時代_コード", "地質時代"},
                       {"孔内水位_削孔状況コード", "孔内水位"},
                       {"孔径孔壁保護_孔壁保護コード", "孔径孔壁保護"},
                       {"送水条件_送水種類コード", "送水条件"},
                       {"断層破砕帯区分_性状コード", "断層破砕帯区分"},
                       {"公開フラグ_コード", "公開フラグ"}};
  // Names whose rules also run on an empty value. The elements with a RequiredBy rule have to be
  // here, since that rule can fail only on an empty value.
  e.ruleWhenEmpty = {"櫓種類名称", "ルジオン試験_圧力管理方法", "相対密度_状態", "相対稠度_状態", "孔内載荷試験_試験方法",
                     "透水試験_試験方法", "試料採取_採取方法", "地質時代_時代名", "孔内水位_削孔状況",
                     "孔径孔壁保護_孔壁保護方法", "送水条件_送水種類", "断層破砕帯区分_性状", "取得方法説明", "公開フラグ_備考"};
  // The values of these elements are collected in document order. DepthOrder and UpperDepth read
  // the lists, and after the walk the last entry of each is held against the total length.
  // DepthOrder on an element missing here would find fewer than two entries and pass.
  e.depthLists = {"工学的地質区分名現場土質名_下端深度", "色調_下端深度", "観察記事_下端深度", "観察記事枠線_下端深度",
                  "標準貫入試験_開始深度", "標準貫入試験詳細データ_開始深度", "ルジオン試験_下端深度", "破砕度_下端深度",
                  "相対密度稠度_下端深度", "硬軟区分_下端深度", "ボーリングコアの形状区分_下端深度",
                  "割れ目の状態区分_下端深度", "風化の程度区分_下端深度", "熱水変質の程度区分_下端深度",
                  "孔内載荷試験_試験深度", "透水試験_下端深度", "P波試験_下端深度", "S波試験_下端深度",
                  "その他原位置試験_下端深度", "試料採取_下端深度", "地盤分類_下端深度", "地質時代_下端深度",
                  "地層岩体区分_下端深度", "削孔工程_削孔深度", "削孔工程_ケーシング下端深度", "孔径孔壁保護_下端深度",
                  "削孔速度_下端深度", "コアチューブビット_下端深度", "給圧条件_下端深度", "回転数_下端深度",
                  "送水条件_下端深度", "断層破砕帯区分_下端深度", "コア採取率_下端深度", "最大コア長_下端深度",
                  "RQD_下端深度", "コア質量_下端深度", "岩級区分_下端深度", "保孔管_下端深度", "計測機器_下端深度",
                  "トレーサーによる地下水流動層検層_下端深度", "トレーサーによる地下水流動層検層判定結果_下端深度",
                  "備考_下端深度"};
  // Pairs of upper depth and group element. The depth is forgotten when its group starts again, so
  // LowerDepth never uses the upper depth of an earlier record. The name passed to a LowerDepth
  // rule must appear here.
  e.upperDepths = {{"観察記事_上端深度", "観察記事"},
                   {"ルジオン試験_上端深度", "ルジオン試験"},
                   {"破砕度_上端深度", "破砕度"},
                   {"透水試験_上端深度", "透水試験"},
                   {"P波試験_上端深度", "P波試験"},
                   {"S波試験_上端深度", "S波試験"},
                   {"その他原位置試験_上端深度", "その他原位置試験"},
                   {"試料採取_上端深度", "試料採取"},
                   {"地質時代_上端深度", "地質時代"},
                   {"地層岩体区分_上端深度", "地層岩体区分"},
                   {"断層破砕帯区分_上端深度", "断層破砕帯区分"},
                   {"計測機器_上端深度", "計測機器"},
                   {"トレーサーによる地下水流動層検層_上端深度", "トレーサーによる地下水流動層検層"},
                   {"トレーサーによる地下水流動層検層判定結果_上端深度", "トレーサーによる地下水流動層検層判定結果"},
                   {"備考_上端深度", "備考"}};
  // The values collected under these two names must run 1, 2, 3 and so on through the log, and the
  // detail records refer to them.
  e.lugeonNumber = "ルジオン試験_試験番号";
  e.loggingNumber = "トレーサーによる地下水流動層検層_検層番号";
  // The parts that have to add up to the stated total: blows of 5, 6 and 7 need 18.
  e.sptBlows = {"標準貫入試験_0_100打撃回数", "標準貫入試験_100_200打撃回数", "標準貫入試験_200_300打撃回数"};
  e.sptPenetrations = {"標準貫入試験_0_100貫入量", "標準貫入試験_100_200貫入量", "標準貫入試験_200_300貫入量"};
  // One list feeds both judgeTables and the rules, so the class checks and the collected codes use
  // the same names.
  const auto classes = ClassesH2810();
  for (const auto& c : classes) e.judgeTables.push_back(c.table);
  // A log must state both of these and nothing else.
  e.standards = {"JIS A 0205-2012", "JIS A 0206-2013"};
  // Pairs of log kind and form code. A log passes only if its kind and its form stand in the same
  // pair: 岩盤 with 21 passes, 岩盤 with 11 does not.
  e.logForms = {{"土質（オールコア用）", "11"}, {"土質（標準貫入試験用）", "12"},     {"岩盤", "21"},
                {"地すべり（オールコア用）", "31"}, {"地すべり（標準貫入試験用）", "32"}, {"その他", "99"}};
  e.rules = RulesH2810(classes);
  return e;
}

// OrtaA: OrtaB's rules with the older vocabulary and its own lists.
BedEdition MakeH2012(const BedEdition& b) {
  // Whole names are looked up, not prefixes, so each element needs its own entry, and a forgotten
  // one keeps its H2810 name without warning. The last two entries are group names, needed for
  // upperDepths.
  const std::map<std::string, std::string> renames = {
      {"総削孔長", "総掘進長"},
      {"角度", "掘進角度"},
      {"方位", "掘進方向"},
      {"工学的地質区分名現場土質名_下端深度", "岩石土区分_下端深度"},
      {"工学的地質区分名現場土質名_岩石群コード", "岩石土区分_岩石群コード"},
      {"標準貫入試験_0_100打撃回数", "標準貫入試験_0_10打撃回数"},
      {"標準貫入試験_0_100貫入量", "標準貫入試験_0_10貫入量"},
      {"標準貫入試験_100_200打撃回数", "標準貫入試験_10_20打撃回数"},
      {"標準貫入試験_100_200貫入量", "標準貫入試験_10_20貫入量"},
      {"標準貫入試験_200_300打撃回数", "標準貫入試験_20_30打撃回数"},
      {"標準貫入試験_200_300貫入量", "標準貫入試験_20_30貫入量"},
      {"ボーリングコアの形状区分判定表_コード", "コア形状区分判定表_コード"},
      {"ボーリングコアの形状区分_下端深度", "コア形状区分_下端深度"},
      {"ボーリングコアの形状区分_ボーリングコアの形状区分", "コア形状区分_コア形状区分"},
      {"割れ目の状態区分判定表_コード", "割れ目区分判定表_コード"},
      {"割れ目の状態区分_下端深度", "割れ目区分_下端深度"},
      {"割れ目の状態区分_割れ目の状態区分", "割れ目区分_割れ目区分"},
      {"風化の程度区分判定表_コード", "風化区分判定表_コード"},
      {"風化の程度区分_下端深度", "風化区分_下端深度"},
      {"風化の程度区分_風化の程度区分", "風化区分_風化区分"},
      {"熱水変質の程度区分判定表_コード", "変質区分判定表_コード"},
      {"熱水変質の程度区分_下端深度", "変質区分_下端深度"},
      {"熱水変質の程度区分_熱水変質の程度区分", "変質区分_変質区分"},
      {"孔内載荷試験_試験深度", "孔内水平載荷試験_試験深度"},
      {"孔内載荷試験_試験方法コード", "孔内水平載荷試験_試験方法コード"},
      {"孔内載荷試験_試験方法", "孔内水平載荷試験_試験方法"},
      {"孔内載荷試験_初期圧", "孔内水平載荷試験_初期圧"},
      {"孔内載荷試験_降伏圧", "孔内水平載荷試験_降伏圧"},
      {"孔内載荷試験_変形係数", "孔内水平載荷試験_変形係数"},
      {"孔内載荷試験_割線弾性係数", "孔内水平載荷試験_割線弾性係数"},
      {"孔内載荷試験_接線弾性係数", "孔内水平載荷試験_接線弾性係数"},
      {"孔内水位_削孔状況コード", "孔内水位_掘削状況コード"},
      {"孔内水位_削孔状況", "孔内水位_掘削状況"},
      {"削孔工程_測定年月日", "掘削工程_測定年月日"},
      {"削孔工程_削孔深度", "掘削工程_掘進深度"},
      {"削孔工程_ケーシング下端深度", "掘削工程_ケーシング下端深度"},
      {"削孔速度_下端深度", "掘進速度_下端深度"},
      {"削孔速度_削孔速度", "掘進速度_掘進速度"},
      {"トレーサーによる地下水流動層検層_上端深度", "地下水検層試験_上端深度"},
      {"トレーサーによる地下水流動層検層_下端深度", "地下水検層試験_下端深度"},
      {"トレーサーによる地下水流動層検層_削孔深度", "地下水検層試験_掘削深度"},
      {"トレーサーによる地下水流動層検層_孔内水位", "地下水検層試験_孔内水位"},
      {"トレーサーによる地下水流動層検層_検層方法コード", "地下水検層試験_試験方法コード"},
      {"トレーサーによる地下水流動層検層_電解質溶液濃度", "地下水検層試験_電解質溶液濃度"},
      {"トレーサーによる地下水流動層検層詳細データ_検層番号", "地下水検層試験詳細データ_試験番号"},
      {"トレーサーによる地下水流動層検層詳細データ_測定深度", "地下水検層試験詳細データ_測定深度"},
      {"トレーサーによる地下水流動層検層詳細データ_比抵抗値", "地下水検層試験詳細データ_比抵抗値"},
      {"トレーサーによる地下水流動層検層判定結果_上端深度", "地下水検層試験判定結果_上端深度"},
      {"トレーサーによる地下水流動層検層判定結果_下端深度", "地下水検層試験判定結果_下端深度"},
      {"トレーサーによる地下水流動層検層", "地下水検層試験"},
      {"トレーサーによる地下水流動層検層判定結果", "地下水検層試験判定結果"},
  };
  // Holds H2810 names, so it must be tested before renaming.
  const std::set<std::string> dropped = {"公開フラグ_コード", "公開フラグ_備考", "破砕度判定表_コード", "破砕度_上端深度",
                                         "破砕度_下端深度",   "破砕度_破砕度",   "コア質量_下端深度",   "コア質量_コア質量"};
  const auto rename = [&](const std::string& name) {
    const auto it = renames.find(name);
    return it == renames.end() ? name : it->second;
  };
  // Keyed by the H2012 names, because it is looked up after renaming. An entry replaces the
  // element's whole rule list and is not renamed itself, so the names inside it must be the H2012
  // ones too. The density codes have one digit here, which is why the two 状態 entries have to react
  // to 9 instead of 99.
  std::map<std::string, std::vector<BedRule>> differing = {
      {"調査目的", {List(kBedPurposeCode, ExpandCodes({"01-18"}))}},
      {"調査対象", {List(kBedTargetCode, ExpandCodes({"01-21"}))}},
      {"相対密度_コード", {List(kBedDensityCode, {"0", "1", "2", "3", "4", "5", "9"})}},
      {"相対稠度_コード", {List(kBedDensityCode, {"0", "1", "2", "3", "4", "5", "9"})}},
      {"相対密度_状態", {RequiredBy("相対密度_コード", "9")}},
      {"相対稠度_状態", {RequiredBy("相対稠度_コード", "9")}},
      {"孔内水平載荷試験_試験方法コード", {List(kBedLoadTestMethodCode, {"01", "02", "03", "99"})}},
      {"試料採取_採取方法コード",
       {List(kBedListedCode, ExpandCodes({"100", "200", "250", "300", "350", "400", "500-510", "999"}))}},
      {"断層破砕帯区分_性状コード", {List(kBedFaultCode, ExpandCodes({"1-6", "9"}))}},
      {"送水条件_送水種類コード", {List(kBedDrillMethodCode, {"1", "2", "3", "9"})}},
      {"硬軟区分_硬軟区分",
       {ClassValue(ExpandCodes({"011-015", "021-025", "031-035", "041-045"}), "硬軟区分判定表_コード")}},
      {"コア形状区分_コア形状区分", {ClassValue(ExpandCodes({"011-018", "021-026"}), "コア形状区分判定表_コード")}},
      {"割れ目区分_割れ目区分", {ClassValue(ExpandCodes({"011-014"}), "割れ目区分判定表_コード")}},
      {"風化区分_風化区分",
       {ClassValue(ExpandCodes({"011-015", "021-025", "031-035", "051-056"}), "風化区分判定表_コード")}},
      {"変質区分_変質区分", {ClassValue(ExpandCodes({"011-014", "021-024"}), "変質区分判定表_コード")}},
  };

  BedEdition a;
  a.edition = "H2012";
  a.geoTimeTable = "地質時代区分コード.csv";
  a.takesEditionTag = false;
  // The kinds in logForms below contain no parentheses, so the value is compared unchanged.
  a.fullWidthLogKind = false;
  a.lengthElement = "総掘進長";
  // Written out instead of derived, so a group added to H2810 does not arrive here by itself. The
  // same holds for the next three lists.
  a.groups = {"ハンマー落下用具", "N値記録用具", "色調", "観察記事", "観察記事枠線", "標準貫入試験", "標準貫入試験詳細データ",
              "標準貫入試験詳細データ_打撃", "ルジオン試験", "ルジオン試験詳細データ", "相対密度稠度", "硬軟区分判定表",
              "コア形状区分判定表", "割れ目区分判定表", "風化区分判定表", "変質区分判定表", "孔内水平載荷試験", "透水試験",
              "P波試験", "S波試験", "その他原位置試験", "試料採取", "地盤材料の工学的分類", "地質時代", "地層岩体区分",
              "孔内水位", "掘削工程", "孔径孔壁保護", "掘進速度", "コアチューブビット", "給圧条件", "回転数", "送水条件",
              "断層破砕帯区分", "岩級区分判定表", "岩級区分判定表_判定", "保孔管", "計測機器", "地下水検層試験",
              "地下水検層試験詳細データ", "地下水検層試験判定結果", "備考"};
  a.rememberedCodes = {{"取得方法コード", "経度緯度情報"},
                       {"櫓種類コード", "櫓種類"},
                       {"ルジオン試験_圧力管理方法コード", "ルジオン試験"},
                       {"相対密度_コード", "相対密度"},
                       {"相対稠度_コード", "相対密度"},
                       {"孔内水平載荷試験_試験方法コード", "孔内水平載荷試験"},
                       {"透水試験_試験コード", "透水試験"},
                       {"試料採取_採取方法コード", "試料採取"},
                       {"地質時代_コード", "地質時代"},
                       {"孔内水位_掘削状況コード", "孔内水位"},
                       {"孔径孔壁保護_孔壁保護コード", "孔径孔壁保護"},
                       {"送水条件_送水種類コード", "送水条件"},
                       {"断層破砕帯区分_性状コード", "断層破砕帯区分"},
                       {"ハンマー落下用具_コード", "ハンマー落下用具"},
                       {"N値記録用具_コード", "N値記録用具"}};
  a.ruleWhenEmpty = {"ハンマー落下用具_名称", "N値記録用具_名称", "櫓種類名称", "ルジオン試験_圧力管理方法", "相対密度_状態",
                     "相対稠度_状態", "孔内水平載荷試験_試験方法", "透水試験_試験方法", "試料採取_採取方法", "地質時代_時代名",
                     "孔内水位_掘削状況", "孔径孔壁保護_孔壁保護方法", "送水条件_送水種類", "断層破砕帯区分_性状",
                     "取得方法説明"};
  // 破砕度 and コア質量 are absent, in line with the rows dropped above.
  a.depthLists = {"岩石土区分_下端深度", "色調_下端深度", "観察記事_下端深度", "観察記事枠線_下端深度",
                  "標準貫入試験_開始深度", "標準貫入試験詳細データ_開始深度", "ルジオン試験_下端深度",
                  "相対密度稠度_下端深度", "硬軟区分_下端深度", "コア形状区分_下端深度", "割れ目区分_下端深度",
                  "風化区分_下端深度", "変質区分_下端深度", "孔内水平載荷試験_試験深度", "透水試験_下端深度",
                  "P波試験_下端深度", "S波試験_下端深度", "その他原位置試験_下端深度", "試料採取_下端深度",
                  "地盤分類_下端深度", "地質時代_下端深度", "地層岩体区分_下端深度", "掘削工程_掘進深度",
                  "掘削工程_ケーシング下端深度", "孔径孔壁保護_下端深度", "掘進速度_下端深度", "コアチューブビット_下端深度",
                  "給圧条件_下端深度", "回転数_下端深度", "送水条件_下端深度", "断層破砕帯区分_下端深度",
                  "コア採取率_下端深度", "最大コア長_下端深度", "RQD_下端深度", "岩級区分_下端深度", "保孔管_下端深度",
                  "計測機器_下端深度", "地下水検層試験_下端深度", "地下水検層試験判定結果_下端深度", "備考_下端深度"};
  // Both halves of the pair are renamed: 地下水検層試験_上端深度 has to be cleared by 地下水検層試験, not by the
  // H2810 group.
  for (const auto& u : b.upperDepths) {
    if (u.element == "破砕度_上端深度") continue;
    a.upperDepths.push_back({rename(u.element), rename(u.group)});
  }
  a.lugeonNumber = b.lugeonNumber;
  // Set directly because renames has no entry for this name, and rename would return the H2810
  // one.
  a.loggingNumber = "地下水検層試験_試験番号";
  for (const auto& n : b.sptBlows) a.sptBlows.push_back(rename(n));
  for (const auto& n : b.sptPenetrations) a.sptPenetrations.push_back(rename(n));
  // Leaves six of the seven tables; 破砕度判定表_コード is dropped.
  for (const auto& t : b.judgeTables)
    if (!dropped.count(t)) a.judgeTables.push_back(rename(t));
  a.standards = {"JIS A 0205-2008", "JIS A 0206-2008"};
  a.logForms = {{"土質", "1"}, {"岩盤", "2"}, {"地すべり", "3"}, {"その他", "9"}};

  // The order in this loop is fixed: drop by old name, rename the element, rename the names its
  // rules refer to, then replace by new name. 地下水流動層検層's upper depth thus becomes 地下水検層試験_上端深度,
  // and its rule looks at 地下水検層試験_下端深度.
  for (const auto& row : b.rules) {
    if (dropped.count(row.element)) continue;
    BedElementRules r{rename(row.element), row.rules};
    // Without this, a rule would look up state under an H2810 name that is never collected for an
    // H2012 log.
    for (auto& step : r.rules) step.a = rename(step.a);
    if (const auto it = differing.find(r.element); it != differing.end()) r.rules = it->second;
    a.rules.push_back(std::move(r));
  }
  // Elements that H2810 has no rows for. They are added after the loop, so they are neither
  // renamed nor replaced.
  Add(a.rules, {"ハンマー落下用具_コード"}, {List(kBedTowerKindCode, {"1", "2", "3", "4", "9"})});
  Add(a.rules, {"ハンマー落下用具_名称"}, {RequiredBy("ハンマー落下用具_コード", "9")});
  Add(a.rules, {"N値記録用具_コード"}, {List(kBedPressureControlCode, {"1", "2", "9"})});
  Add(a.rules, {"N値記録用具_名称"}, {RequiredBy("N値記録用具_コード", "9")});
  Add(a.rules, {"孔内水位_水位種別コード"},
      {List(kBedListedCode, ExpandCodes({"11-15", "19", "21-25", "29", "91-95", "99"}))});
  return a;
}

}  // namespace

// Turns items such as "19" and "011-015" into single codes, in the order given. A range takes its
// width from its first code, so "011-015" yields 011, 012, 013, 014 and 015.
std::vector<std::string> ExpandCodes(std::initializer_list<std::string_view> items) {
  std::vector<std::string> out;
  for (std::string_view item : items) {
    const auto dash = item.find('-');
    if (dash == std::string_view::npos) {
      out.emplace_back(item);
      continue;
    }
    const std::string from(item.substr(0, dash)), to(item.substr(dash + 1));
    // A range whose end lies below its start adds nothing. An end that does not parse counts as
    // -1, which likewise gives an empty range; a start that does not parse counts as 0.
    for (int v = platform::ParseInt(from).value_or(0), last = platform::ParseInt(to).value_or(-1); v <= last; ++v) {
      std::string text = std::to_string(v);
      // The size test keeps the unsigned subtraction from wrapping when the number outgrows the
      // start's width: "9-10" gives 9 and 10.
      out.push_back(std::string(from.size() > text.size() ? from.size() - text.size() : 0, '0') + text);
    }
  }
  return out;
}

// Returns nullptr for an element without rules, which callers treat as a pass. The pointer leads
// into this edition's own rows and is valid as long as they are unchanged.
const std::vector<BedRule>* BedEdition::RulesOf(std::string_view element) const {
  for (const auto& r : rules)
    if (r.element == element) return &r.rules;
  return nullptr;
}

// Built on the first call and kept until the program ends, so references to it may be stored. C++
// makes this initialization happen once even with several threads.
const BedEdition& BedH2810() {
  static const BedEdition edition = MakeH2810();
  return edition;
}

// Asking for H2012 first also builds H2810, because its rows are copied from there.
const BedEdition& BedH2012() {
  static const BedEdition edition = MakeH2012(BedH2810());
  return edition;
}

}  // namespace varnel::boring
