// The value rules of the data sheets' graph and test sections (the title rules compare
// with the sheet's entry and live beside the check).
#include <vector>

#include "boring/data_sheet.h"
#include "boring/family.h"
#include "platform/splitters.h"
#include "runtime/value_rules.h"

namespace varnel::boring {
namespace {

// Value forms that a row of the two tables below can ask for. Passes holds the test for each of
// them, so a new form needs an enumerator here and a case there; without the case the value would
// reach the final return and pass.
enum class ValueClass {
  Whole, Real0To360, XyPair, ZeroOne, OneTwo, OneToThree, OneToFour, OneToFive, LineKind, PointStyle,
  AxisPosition, Switch, ScaleChoice, ScaleKind, GraphImage, SketchSK, SketchSS, SketchSR, Date,
};

// "GR" + 4 digits, or the two letters and 2 digits, as the name without its extension;
// an extension of 1 to 3 characters.
bool IsCodedName(std::string_view name, std::string_view letters, std::size_t digits) {
  // The last dot splits the name, so GR0001.A.JPG has the base GR0001.A, which is too long for two
  // letters and four digits and fails.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view base = name.substr(0, dot);
  // The extension is judged by its length alone: JPG, bmp and X all pass.
  const std::size_t ext = CharCount(name.substr(dot + 1));
  // Equal character and byte counts mean that the base holds one-byte characters alone, which lets
  // byte offsets stand for character positions. GR0012.JPG passes for GR and 4: the base is 2 + 4
  // = 6 bytes, starts with GR and leaves 0012. The size test must come before
  // substr(letters.size()), which throws when its start lies past the end.
  return ext >= 1 && ext <= 3 && base.size() == letters.size() + digits && CharCount(base) == base.size() &&
         base.substr(0, letters.size()) == letters && IsDigits(base.substr(letters.size()));
}

bool Passes(ValueClass c, std::string_view v) {
  int i = 0;
  double x = 0;
  switch (c) {
    case ValueClass::Whole: return IntValue(v, &i);
    // Both ends belong to the range, so 0 and 360 pass and 360.5 fails.
    case ValueClass::Real0To360: return RealValue(v, &x) && x >= 0 && x <= 360;
    // 1.5,-2 passes; 1.5 alone or 1,2,3 fails on the item count, which is tested first so that
    // items[0] and items[1] exist.
    case ValueClass::XyPair: {
      const auto items = platform::SplitCommaText(v);
      return items.size() == 2 && IsRealText(items[0]) && IsRealText(items[1]);
    }
    case ValueClass::ZeroOne: return IsOneOf(v, {"0", "1"});
    case ValueClass::OneTwo: return IsOneOf(v, {"1", "2"});
    case ValueClass::OneToThree: return IsOneOf(v, {"1", "2", "3"});
    case ValueClass::OneToFour: return IsOneOf(v, {"1", "2", "3", "4"});
    case ValueClass::OneToFive: return IsOneOf(v, {"1", "2", "3", "4", "5"});
    // Values are compared as text, so the forms with and without the leading zero are listed
    // separately: 04 and 4 pass, 004 and 5 fail.
    case ValueClass::LineKind: return IsOneOf(v, {"00", "01", "02", "03", "04", "0", "1", "2", "3", "4"});
    case ValueClass::PointStyle:
      return IsOneOf(v, {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0", "1", "2", "3", "4", "5", "6",
                         "7", "8", "9", "10", "11"});
    case ValueClass::AxisPosition: return IsOneOf(v, {"01", "02", "03", "04", "1", "2", "3", "4"});
    case ValueClass::Switch: return IsOneOf(v, {"00", "01", "0", "1"});
    case ValueClass::ScaleChoice: return IsOneOf(v, {"00", "01", "02", "0", "1", "2"});
    case ValueClass::ScaleKind: return IsOneOf(v, {"00", "01", "02", "03", "0", "1", "2", "3"});
    case ValueClass::GraphImage: return IsCodedName(v, "GR", 4);
    case ValueClass::SketchSK: return IsCodedName(v, "SK", 2);
    case ValueClass::SketchSS: return IsCodedName(v, "SS", 2);
    case ValueClass::SketchSR: return IsCodedName(v, "SR", 2);
    case ValueClass::Date: return runtime::CheckDateText(v);
  }
  return true;
}

// One row: elements that share a value form, and the code reported when a value lacks that form.
// The views point at string literals, which outlive the tables.
struct ValueRule {
  std::vector<std::string_view> elements;
  ValueClass valueClass;
  int code;
};

const std::vector<ValueRule>& GraphRules() {
  using V = ValueClass;
  // Built on the first call and kept, so callers may hold the reference. No element name stands in
  // two rows; if one did, the first row would win.
  static const std::vector<ValueRule> rules = {
      {{"グラフ番号", "繰返し番号", "データ項目番号", "データ番号", "使用するX軸番号", "使用するY軸番号", "軸番号",
        "交差する軸番号"},
       V::Whole, kSheetWhole},
      {{"グラフの向き"}, V::ZeroOne, kSheetZeroOne},
      {{"イメージファイル名"}, V::GraphImage, kSheetFileNameForm},
      {{"外枠線の書式_線種", "データ系列_線_線種", "軸_線種", "目盛グリッド_線種", "補助目盛グリッド_線種", "線_線種",
        "四角形_線種", "円弧_線種"},
       V::LineKind, kSheetLineKind},
      {{"XY値", "線_XY"}, V::XyPair, kSheetXyPair},
      {{"データ系列_点_スタイル", "点_スタイル"}, V::PointStyle, kSheetPointStyle},
      {{"軸の位置"}, V::AxisPosition, kSheetAxisPosition},
      {{"軸タイトル_横書き縦書き", "軸反転", "表示", "目盛ラベル_横書き縦書き", "四角形_塗りつぶし",
        "文字_横書き縦書き"},
       V::Switch, kSheetSwitch},
      {{"軸タイトル_回転角", "目盛ラベル_回転角", "円弧_開始角度", "円弧_終了角度", "文字_回転角"},
       V::Real0To360, kSheetAngle},
      {{"使用する目盛"}, V::ScaleChoice, kSheetScaleChoice},
      {{"目盛_種類", "補助目盛_種類"}, V::ScaleKind, kSheetScaleKind},
  };
  return rules;
}

// A ValueRule that applies under the listed test codes alone. A code may own several rows, as
// A1210 does for OneTwo and Whole.
struct TestCodeRule {
  std::vector<std::string_view> codes;
  ValueRule rule;
};

const std::vector<TestCodeRule>& TestCodeRules() {
  using V = ValueClass;
  // The same element can be listed under some codes and left open under others: 突固め回数 must be
  // whole for A1210, A1211 and A1228, while A1205 has no row for it.
  static const std::vector<TestCodeRule> rules = {
      {{"A1205"}, {{"落下回数"}, V::Whole, kSheetWhole}},
      {{"A1210"}, {{"試料の準備方法", "試料の使用方法"}, V::OneTwo, kSheetOneTwo}},
      {{"A1210"}, {{"突固め回数", "突固め層数", "測定No"}, V::Whole, kSheetWhole}},
      {{"A1211"}, {{"試験方法", "試験条件_試験条件", "試料の準備方法"}, V::OneTwo, kSheetOneTwo}},
      {{"A1211"}, {{"空気中養生日数", "水浸養生日数", "突固め回数", "突固め層数"}, V::Whole, kSheetWhole}},
      {{"A1216"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"A1217"}, {{"載荷段階"}, V::Whole, kSheetWhole}},
      {{"A1217"}, {{"試験日"}, V::Date, kSheetTestDate}},
      {{"A1218"}, {{"測定No"}, V::Whole, kSheetWhole}},
      {{"A1226"}, {{"強熱時間"}, V::Whole, kSheetWhole}},
      {{"A1227"}, {{"圧密に要した時間"}, V::Whole, kSheetWhole}},
      {{"A1228"}, {{"突固め回数"}, V::Whole, kSheetWhole}},
      {{"B0051"}, {{"グラフイメージファイル名"}, V::GraphImage, kSheetFileNameForm}},
      {{"B0151"}, {{"供試体の状態", "試験過程"}, V::OneTwo, kSheetOneTwo}},
      {{"B0151"}, {{"吸引法加圧法_試験方法"}, V::OneToFour, kSheetOneToFour}},
      {{"B0151"}, {{"吸引法加圧法_測定段階", "遠心法_測定段階"}, V::Whole, kSheetWhole}},
      {{"B0211", "B0212"}, {{"使用標準液"}, V::OneToFive, kSheetOneToFive}},
      {{"B0521", "B0522", "B0523", "B0524"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0525", "B0526"},
       {{"圧密中の排水方向1", "圧密中の排水方向2", "設定圧密応力の方法", "圧密応力の載荷方法", "強度特性状態",
         "主応力差状態"},
        V::OneTwo, kSheetOneTwo}},
      {{"B0525", "B0526"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0527"}, {{"排水条件"}, V::OneTwo, kSheetOneTwo}},
      {{"B0527"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0530"}, {{"試料調製方法", "分級の方法"}, V::OneTwo, kSheetOneTwo}},
      {{"B0530"}, {{"粒度階の数", "粒度階j"}, V::Whole, kSheetWhole}},
      {{"B0541"}, {{"軸ひずみの両振幅_コード"}, V::OneToFive, kSheetOneToFive}},
      {{"B0541"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0541"}, {{"荷重計位置", "載荷ピストン摩擦補正"}, V::OneTwo, kSheetOneTwo}},
      {{"B0541"}, {{"ゴムスリーブ貫入量"}, V::OneToThree, kSheetOneToThree}},
      {{"B0542", "B0543"}, {{"圧密条件", "載荷波形", "排水条件"}, V::OneTwo, kSheetOneTwo}},
      {{"B0542", "B0543"},
       {{"軸変位計_大変位_数", "軸変位計_小変位_数", "回転角計_大変位_数", "回転角計_小変位_数", "金属製リブ_数量",
         "サイクルデータポイント数", "載荷段階数", "載荷段階", "サイクル"},
        V::Whole, kSheetWhole}},
      {{"B0542", "B0543"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0542", "B0543", "B0551"}, {{"試験装置スケッチ"}, V::SketchSS, kSheetFileNameForm}},
      {{"B0542", "B0543", "B0551"}, {{"金属製リブスケッチ"}, V::SketchSR, kSheetFileNameForm}},
      {{"B0551"}, {{"試験基準"}, V::OneTwo, kSheetOneTwo}},
      {{"B0551"}, {{"供試体スケッチ"}, V::SketchSK, kSheetFileNameForm}},
      {{"B0560", "B0561"},
       {{"試料の状態", "垂直力荷重計の位置", "垂直力載荷装置の位置", "可動箱"}, V::OneTwo, kSheetOneTwo}},
  };
  return rules;
}

bool Names(const std::vector<std::string_view>& list, std::string_view name) {
  for (std::string_view n : list)
    if (n == name) return true;
  return false;
}

}  // namespace

// Returns -1 both for a value that passes and for a name without a rule, so a caller cannot tell
// the two apart.
int CheckDataSheetGraphValue(std::string_view name, std::string_view value) {
  for (const auto& r : GraphRules())
    if (Names(r.elements, name)) return Passes(r.valueClass, value) ? -1 : r.code;
  return -1;
}

// A row must match on test code and name together. For B0212 and 使用標準液 the value 5 gives -1 and 6
// gives kSheetOneToFive; under B0151 the same name matches no row and gives -1.
int CheckDataSheetValue(std::string_view testCode, std::string_view name, std::string_view value) {
  for (const auto& r : TestCodeRules())
    if (Names(r.codes, testCode) && Names(r.rule.elements, name)) return Passes(r.rule.valueClass, value) ? -1 : r.rule.code;
  return -1;
}

}  // namespace varnel::boring
