#pragma once
// The boring log rules of one edition: which elements are groups, which codes are
// remembered for the names they require, the depth lists of the cross-checks, the
// standard penetration and test numbers, the judgement tables, the applied standards
// and the value rule of each element. OrtaB (H2810) is given in full; OrtaA's (H2012)
// is the same table with that edition's renames and differences applied.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::boring {

// The file key of the boring logs BED.XML and their codes.
inline constexpr std::string_view kBedXml = "BORING\\DATA\\BED.XML";
inline constexpr int kBedBeyondLength = 510;
inline constexpr int kBedSerial = 250;
inline constexpr int kBedStandard = 680;
inline constexpr int kBedSptTotal = 550;
inline constexpr int kBedMesh = 480;
inline constexpr int kBedJudgeCodeForm = 660;
// An owner code that a shipped partial list lacks may be in the published one.
inline constexpr int kBedOwnerCodeNotInPartialList = 605;
// The codes of the value rules.
inline constexpr int kBedTecrisCode = 110;
inline constexpr int kBedDate = 120;
inline constexpr int kBedPurposeCode = 140;
inline constexpr int kBedTargetCode = 150;
inline constexpr int kBedPositionMethodCode = 160;
inline constexpr int kBedReadAccuracyCode = 170;
inline constexpr int kBedPublicFlagCode = 180;
inline constexpr int kBedLugeonClassCode = 190;
inline constexpr int kBedTowerKindCode = 200;  // 櫓種類, 削孔状況, 保孔管 and ハンマー落下用具 codes
inline constexpr int kBedLoadTestMethodCode = 210;
inline constexpr int kBedPermeabilityTestCode = 215;
inline constexpr int kBedDrillMethodCode = 220;  // 試錐機_方法, 孔壁保護 and 送水種類 codes
inline constexpr int kBedDensityCode = 230;
inline constexpr int kBedPressureControlCode = 240;  // 圧力管理方法, 検層方法 and N値記録用具 codes
inline constexpr int kBedNameRequired = 310;  // the name or description of a code that asks for one
inline constexpr int kBedListedCode = 330;  // 試料採取_採取方法コード, 孔内水位_水位種別コード, the 地質時代 codes
inline constexpr int kBedClassValue = 340;
inline constexpr int kBedLoggingRef = 380;
inline constexpr int kBedSameAsBoring = 450;  // the values BORING.XML gives too
inline constexpr int kBedNumber = 490;
inline constexpr int kBedDepthOrder = 500;
inline constexpr int kBedUpperDepth = 520;
inline constexpr int kBedLowerDepth = 530;
inline constexpr int kBedAngleRange = 570;
inline constexpr int kBedBearingRange = 580;
inline constexpr int kBedSlopeRange = 590;
inline constexpr int kBedLugeonRef = 620;
inline constexpr int kBedFaultCode = 630;
inline constexpr int kBedWhole = 640;
inline constexpr int kBedPeriodOrder = 650;
inline constexpr int kBedJudgeCodeRepeated = 670;
inline constexpr int kBedRockGroupCode = 690;
inline constexpr int kBedPublicRemarkMissing = 700;

// What a value rule tests (sixteen kinds of rule).
enum class BedCheck {
  Number,        // a decimal number
  Whole,         // a 32-bit whole number
  Date,          // YYYY-MM-DD
  Codes,         // one of the listed codes
  RequiredBy,    // not empty when the remembered `a` is the code `b`
  SameText,      // equal to BORING.XML's value of the element
  SameSerial,    // ... or of equal whole-number value
  SameNumber,    // ... or of equal decimal value
  SameLogForm,   // the log form of BORING.XML's 柱状図区分
  Range,         // from lo to hi
  DepthOrder,    // deeper than the element's previous depth
  UpperDepth,    // not above the previous lower depth `a` of the item
  LowerDepth,    // not above the record's upper depth `a`
  JudgeCode,     // a code of the judgement table, once, 901 to 999
  ClassValue,    // a standard code or one the judgement table `a` declared
  LugeonRef,     // a Lugeon test number of the log
  LoggingRef,    // a logging test number of the log
  OwnerCode,     // a line of the owner-code list
  PeriodOrder,   // not before 調査期間_開始年月日 (written)
  GeoTime,       // a geological time code (written)
};

// Written with designated initializers: a rule sets only the fields its check reads.
struct BedRule {
  BedCheck check;
  int code = -1;
  std::vector<std::string> codes{};
  std::string a{}, b{};
  double lo = 0, hi = 0;
};

struct BedElementRules {
  std::string element;
  std::vector<BedRule> rules;  // in order; the first that fails gives its code
};

// An element and the element at whose start it is cleared.
struct ClearedAt {
  std::string element;
  std::string group;
};

// A log form value of BORING.XML's 柱状図区分 and the 柱状図様式 that goes with it.
struct LogForm {
  std::string kubun;
  std::string form;
};

struct BedEdition {
  std::string edition;               // "H2810"
  std::string geoTimeTable;          // the geological time code table in CheckFile
  bool takesEditionTag = false;      // the export's edition text becomes the tag
  bool fullWidthLogKind = false;     // 柱状図区分 compared with full-width parentheses
  std::string lengthElement;         // the boring's total length in the log
  std::vector<std::string> groups;   // decide the "S" rows
  std::vector<ClearedAt> rememberedCodes;
  std::vector<std::string> ruleWhenEmpty;
  std::vector<std::string> depthLists;  // in the order of the depth bound check
  std::vector<ClearedAt> upperDepths;
  std::string lugeonNumber;          // ルジオン試験_試験番号
  std::string loggingNumber;
  std::vector<std::string> sptBlows, sptPenetrations;  // the three partial values of each total
  std::vector<std::string> judgeTables;                // their code elements
  std::vector<std::string> standards;                  // the applied standards a log needs
  std::vector<LogForm> logForms;
  std::vector<BedElementRules> rules;

  // The rules of the element; null when it has none.
  const std::vector<BedRule>* RulesOf(std::string_view element) const;
};

// Built on first use (the tables of OrtaA derive from those of OrtaB).
const BedEdition& BedH2810();
const BedEdition& BedH2012();

inline constexpr std::string_view kSptStart = "標準貫入試験_開始深度";
inline constexpr std::string_view kSptBlowTotal = "標準貫入試験_合計打撃回数";
inline constexpr std::string_view kSptPenetrationTotal = "標準貫入試験_合計貫入量";
inline constexpr std::string_view kAppliedStandard = "適用規格";
inline constexpr std::string_view kSurveyStart = "調査期間_開始年月日";

// "01" to "17" style code ranges ("a-b" keeps the width of a) expanded in order.
std::vector<std::string> ExpandCodes(std::initializer_list<std::string_view> items);

}  // namespace varnel::boring
