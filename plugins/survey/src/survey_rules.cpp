/*
 * Holds the value rules for SURVEY.XML. CheckSurveyValue picks the rule by element name and gives
 * an error code, or -1 when there is nothing to report. Many rules depend on what came earlier,
 * which SurveyRuleState carries: the guideline sets the edition tag, the tag and survey kind
 * decide which sub-kinds are allowed, and kind and sub-kind together decide the folder paths. The
 * state must therefore be filled in document order. What differs between the plug-ins is kept in
 * tables, either through a bit mask on the row or through a table of its own.
 */
#include "survey/survey_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>

#include "char_positions.h"
#include "runtime/index_validators.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::survey {
namespace {

using namespace std::string_view_literals;

using namespace shared::edition_literals;

// Which plug-in's tables a row belongs to.
enum Plugins : unsigned { kA = 1, kB = 2, kC = 4, kD = 8, kAll = kA | kB | kC | kD, kFromB = kB | kC | kD };
// A value outside the four gives 0, which matches no mask, so such a plug-in would be refused
// every row.
unsigned BitOf(Trisk t) {
  switch (t) {
    case Trisk::A: return kA;
    case Trisk::B: return kB;
    case Trisk::C: return kC;
    case Trisk::D: return kD;
  }
  return 0;
}

// A row counts only if its mask holds the plug-in's bit. 土木202403-01 has kC | kD = 12, and TriskB
// has bit 2, so 12 & 2 = 0 and TriskB refuses it.
struct GuidelineRow {
  std::string_view guideline, tag;
  unsigned plugins;
};
// Survey editions: 土木202003-01 names R0303 for SURVEY.XML, and 土木200812-01 is older than the shared table.
constexpr GuidelineRow kGuidelines[] = {
    {"土木200812-01", "H2012", kAll}, {"土木201603-01", "H2803", kAll},  {"土木201803-01", "H3003", kAll},
    {"土木202003-01", "R0303", kFromB}, {"土木202403-01", "R0603", kC | kD}, {"土木202512-01", "R0712", kC | kD},
};

struct StorageFolderRow {
  std::string_view element, folder;
  int code;
  unsigned plugins;
};
// Each element must hold exactly its folder name, and each has its own error code. The SGTN row is
// closed to TriskA.
constexpr StorageFolderRow kStorageFolders[] = {
    {"基準点測量成果格納用フォルダ名", "KITEN", kKitenFolderName, kAll},
    {"水準測量成果格納用フォルダ名", "SUIJUN", kSuijunFolderName, kAll},
    {"地形測量及び写真測量成果格納用フォルダ名", "CHIKEI", kChikeiFolderName, kAll},
    {"三次元点群測量成果格納用フォルダ名", "SGTN", kPointCloudFolderName, kFromB},
    {"路線測量成果格納用フォルダ名", "ROSEN", kRosenFolderName, kAll},
    {"河川測量成果格納用フォルダ名", "KASEN", kKasenFolderName, kAll},
    {"用地測量成果格納用フォルダ名", "YOUCHI", kYouchiFolderName, kAll},
    {"その他の応用測量成果格納用フォルダ名", "OTHRSOYO", kOtherAppliedFolderName, kAll},
    {"ドキュメント格納用フォルダ名", "DOC", kDocFolderName, kAll},
};

// A sub-kind and the prefix P of its folders; TriskA accepts some only under some tags.
enum class TagCondition { Any, H2012OrH2803, H3003 };
struct SubKind {
  std::string_view name, prefix;
  TagCondition when = TagCondition::Any;
};
// The span points into one of the constant arrays below, so rows can be copied and returned
// freely.
struct KindRow {
  std::string_view kind, folder;
  std::span<const SubKind> subKinds;
};

constexpr SubKind kKiten[] = {{"基準点測量", "KTN_"}};
constexpr SubKind kSuijun[] = {{"水準測量", "SJN_"}};
// Used by TriskC and TriskD. The laser surveys are missing here because these plug-ins list them
// under the point cloud kind.
constexpr SubKind kChikei[] = {
    {"現地測量", "TSGPS_"},   {"撮影", "SATU_"},         {"同時調整", "KUSAN_"}, {"数値図化", "ZUKA_"},
    {"既成図数値化", "MPDG_"}, {"写真地図作成", "ORTH_"}, {"地図編集", "ZUHEN_"},
    {"その他の地形測量及び写真測量", "OCHK_"},
};
constexpr SubKind kChikeiB[] = {
    {"現地測量", "TSGPS_"},     {"地上レーザ測量", "TLS_"}, {"車載写真レーザ測量", "SHASAI_"},
    {"撮影", "SATU_"},           {"同時調整", "KUSAN_"},     {"数値図化", "ZUKA_"},
    {"既成図数値化", "MPDG_"},   {"写真地図作成", "ORTH_"},  {"航空レーザ測量", "LASE_"},
    {"地図編集", "ZUHEN_"},      {"その他の地形測量及び写真測量", "OCHK_"},
};
// The prefix KUSAN_ appears twice, as the name of its sub-kind depends on the edition: 空中三角測量
// under H2012 and H2803, 同時調整 under H3003. The conditions do not overlap, so at most one of the
// two is open.
constexpr SubKind kChikeiA[] = {
    {"現地測量", "TSGPS_"},
    {"撮影", "SATU_"},
    {"空中三角測量", "KUSAN_", TagCondition::H2012OrH2803},
    {"同時調整", "KUSAN_", TagCondition::H3003},
    {"数値図化", "ZUKA_"},
    {"既成図数値化", "MPDG_"},
    {"写真地図作成", "ORTH_"},
    {"航空レーザ測量", "LASE_"},
    {"地図編集", "ZUHEN_"},
    {"車載写真レーザ測量", "SHASAI_", TagCondition::H3003},
    {"その他の地形測量及び写真測量", "OCHK_"},
};
constexpr SubKind kPointCloud[] = {
    {"地上レーザ測量", "TLS_"},       {"UAV写真点群測量", "SATU_"}, {"UAVレーザ測量", "ULSE_"},
    {"車載写真レーザ測量", "SHASAI_"}, {"航空レーザ測量", "LASE_"},  {"航空レーザ測深測量", "LASB_"},
};
constexpr SubKind kPointCloudB[] = {{"地上レーザ点群測量", "TLS_"}, {"UAV写真点群測量", "SATU_"}};
constexpr SubKind kRosen[] = {
    {"中心線測量", "RCYUSN_"}, {"縦横断測量", "RZYUO_"}, {"詳細測量", "RSYOS_"}, {"幅杭測量", "RHABA_"}};
constexpr SubKind kKasen[] = {{"距離標設置測量", "WKYOR_"}, {"定期縦横断測量", "WZYUO_"}, {"深浅測量", "WSINS_"},
                              {"法線測量", "WHOSE_"},       {"海浜・汀線測量", "WKAINA_"}};
constexpr SubKind kYouchi[] = {{"資料調査", "YSIRYO_"},    {"境界確認", "YKYOK_"}, {"境界測量", "YKYOS_"},
                               {"境界点間測量", "YTENKN_"}, {"面積計算", "YMENSK_"}, {"用地実測図等の作成", "YZISKZ_"}};
constexpr SubKind kOtherApplied[] = {{"その他の応用測量", "OYO_"}};

constexpr std::string_view kChikeiKind = "地形測量及び写真測量";
constexpr std::string_view kPointCloudKind = "三次元点群測量";

std::vector<KindRow> KindTable(const SurveyTraits& t) {
  std::vector<KindRow> rows = {{"基準点測量", "KITEN", kKiten}, {"水準測量", "SUIJUN", kSuijun}};
  switch (t.trisk) {
    case Trisk::A: rows.push_back({kChikeiKind, "CHIKEI", kChikeiA}); break;
    case Trisk::B:
      rows.push_back({kChikeiKind, "CHIKEI", kChikeiB});
      rows.push_back({kPointCloudKind, "SGTN", kPointCloudB});
      break;
    case Trisk::C:
    case Trisk::D:
      rows.push_back({kChikeiKind, "CHIKEI", kChikei});
      rows.push_back({kPointCloudKind, "SGTN", kPointCloud});
      break;
  }
  rows.push_back({"路線測量", "ROSEN", kRosen});
  rows.push_back({"河川測量", "KASEN", kKasen});
  rows.push_back({"用地測量", "YOUCHI", kYouchi});
  rows.push_back({"その他の応用測量", "OTHRSOYO", kOtherApplied});
  return rows;
}

// The result points into rows, so it is valid only as long as the caller keeps that vector.
const KindRow* FindKind(const std::vector<KindRow>& rows, std::string_view kind) {
  for (const auto& r : rows)
    if (r.kind == kind) return &r;
  return nullptr;
}

bool Holds(TagCondition when, std::string_view code) {
  const shared::Edition tag = shared::Edition::Parse(code);
  switch (when) {
    case TagCondition::Any: return true;
    case TagCondition::H2012OrH2803:
      return tag == "H2012"_edition || tag == "H2803"_edition;
    case TagCondition::H3003:
      return tag == "H3003"_edition;
  }
  return false;
}

// Zero and lower case letters are excluded, which leaves 35 possible suffixes.
bool IsSuffixChar(char c) { return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Blanks and control characters only (nothing left once trimmed).
bool IsBlank(std::string_view value) {
  // The cast matters where char is signed: bytes of Japanese text would be negative there and pass
  // as blanks.
  for (char c : value)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::optional<double> ToDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // This filter keeps out the words inf and nan, which from_chars would accept, and also blanks.
  for (char c : text)
    if (!(IsDigitChar(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  const char* begin = text.data();
  // from_chars does not take a leading plus sign, so it is stepped over.
  if (*begin == '+') ++begin;
  double v = 0;
  const auto r = std::from_chars(begin, text.data() + text.size(), v);
  // The end pointer must reach the end of the text: 1.2.3 stops at the second dot and is refused
  // instead of being read as 1.2.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> Scaled(std::string_view text) {
  const auto v = ToDouble(text);
  if (!v) return std::nullopt;
  return std::nearbyint(*v * 10000.0);  // ties to even under the default rounding mode
}

// An earlier boundary is used for comparison only if it is valid itself; otherwise its own error
// is enough and the later value is not blamed.
bool BoundarySaved(std::string_view saved, bool (*dms)(std::string_view), bool (*japan)(std::string_view)) {
  return dms(saved) && japan(saved);
}

// 400, 190 for one latitude or longitude value; -1 when it passes both.
int DmsCode(std::string_view value, bool (*dms)(std::string_view), bool (*japan)(std::string_view)) {
  if (!dms(value)) return kNotDms;
  if (!japan(value)) return kOutsideJapan;
  return -1;
}

int FileNameRule(SurveyRuleState& s, runtime::UniqueList& list, std::string_view name, std::string_view value,
                 bool nameOk, int repeated, int badName,
                 const std::function<void(const shared::SurvNameRecord&)>& found) {
  // The value joins the list before its form is looked at, so a repeated bad name gives both
  // errors: the bad name through appendOwn, the repeat as the return code. A well-formed name is
  // passed to found even when repeated.
  const int code = runtime::AddUniqueValue(list, value) ? -1 : repeated;
  if (nameOk) {
    if (found) found({s.mediaNo, s.elementIndex, std::string(value)});
  } else if (s.appendOwn) {
    s.appendOwn(name, value, badName);
  }
  return code;
}

}  // namespace

bool IsSurveyGuideline(SurveyRuleState& s, std::string_view value) {
  for (const auto& row : kGuidelines) {
    if (row.guideline == value && (row.plugins & BitOf(s.traits.trisk))) {
      // Remembered for the sub-kind rules. An unknown guideline leaves the tag as it was.
      s.editionTag = std::string(row.tag);
      return true;
    }
  }
  return false;
}

// Form: H or R, two digits other than 00, a letter from A to K, four digits. R02A0001 passes and
// H00A0001 does not; 99999999 is the one exception to the form.
bool IsAdviceNumber(std::string_view v) {
  if (v == "99999999") return true;
  if (v.size() != 8 || (v[0] != 'H' && v[0] != 'R')) return false;
  if (!IsDigitChar(v[1]) || !IsDigitChar(v[2]) || (v[1] == '0' && v[2] == '0')) return false;
  if (v[3] < 'A' || v[3] > 'K') return false;
  for (std::size_t i = 4; i < 8; ++i)
    if (!IsDigitChar(v[i])) return false;
  return true;
}

// The length limit comes before the conversion, so 007 is refused although it would be in range as
// a number.
bool IsSurveyPlaneZone(std::string_view value) {
  if (platform::Utf16Length(value) > 2) return false;
  const auto zone = runtime::ConvertIndexInteger(value);
  return zone && *zone >= 1 && *zone <= 19;
}

// The limit counts sign and point too: -123456.789 uses all 11 characters.
bool IsPlaneCoordinate(std::string_view value) {
  return platform::Utf16Length(value) <= 11 && ToDouble(value).has_value();
}

bool IsEastOfPlaneWest(std::string_view savedWest, std::string_view value) {
  const auto east = Scaled(value), west = Scaled(savedWest);
  // Equal values pass. A value that does not convert gives false, so CheckSurveyValue tests both
  // sides with IsPlaneCoordinate first.
  return east && west && *east >= *west;
}

bool IsSouthOfPlaneNorth(std::string_view savedNorth, std::string_view value) {
  const auto south = Scaled(value), north = Scaled(savedNorth);
  return south && north && *south <= *north;
}

bool IsNameOrSerialSuffix(std::string_view name, std::string_view value) {
  return value == name || HasSerialSuffix(name, value);
}

// Exactly one more character is required: for the prefix KTN_, KTN_1 fits, but KTN_ and KTN_12 do
// not.
bool HasSerialSuffix(std::string_view name, std::string_view value) {
  return value.size() == name.size() + 1 && value.starts_with(name) && IsSuffixChar(value.back());
}

bool IsSurveyKind(const SurveyTraits& t, std::string_view value) { return !SurveyKindFolder(t, value).empty(); }

std::string_view SurveyKindFolder(const SurveyTraits& t, std::string_view surveyKind) {
  const auto rows = KindTable(t);
  const KindRow* kind = FindKind(rows, surveyKind);
  // The table is local, but the returned view points to a string literal and stays valid. Empty
  // stands for an unknown kind.
  return kind ? kind->folder : std::string_view();
}

bool IsSurveySubKind(const SurveyRuleState& s, std::string_view value) {
  const auto rows = KindTable(s.traits);
  const KindRow* kind = FindKind(rows, s.surveyKind);
  // Without a known survey kind no sub-kind can be right, so a wrong kind also makes the sub-kind
  // fail.
  if (!kind) return false;
  for (const SubKind& sub : kind->subKinds)
    if (Holds(sub.when, s.editionTag) && IsNameOrSerialSuffix(sub.name, value)) return true;
  return false;
}

namespace {
// "SURVEY/" + folder + part + P of the current sub-kind; empty when none matches.
std::string FolderPrefix(const SurveyRuleState& s, std::string_view part) {
  // For the kind 基準点測量, sub-kind 基準点測量1 and part /WORK/ this gives SURVEY/KITEN/WORK/KTN_. The
  // suffix of the sub-kind is not carried over, so it need not equal that of the folder.
  const auto rows = KindTable(s.traits);
  const KindRow* kind = FindKind(rows, s.surveyKind);
  if (!kind) return {};
  for (const SubKind& sub : kind->subKinds) {
    if (Holds(sub.when, s.editionTag) && IsNameOrSerialSuffix(sub.name, s.subKind))
      return "SURVEY/" + std::string(kind->folder) + std::string(part) + std::string(sub.prefix);
  }
  return {};
}
}  // namespace

bool IsRecordFolderPath(const SurveyRuleState& s, std::string_view value) {
  // Of the three folder paths only this one may be blank.
  if (IsBlank(value)) return true;
  const std::string prefix = FolderPrefix(s, "/WORK/");
  return !prefix.empty() && HasSerialSuffix(prefix, value);
}

bool IsResultFolderPath(const SurveyRuleState& s, std::string_view value) {
  // This kind keeps its results in one common folder, so neither the sub-kind nor a suffix plays a
  // part.
  if (s.surveyKind == kChikeiKind) return value == "SURVEY/CHIKEI/DATA";
  const std::string prefix = FolderPrefix(s, "/DATA/");
  return !prefix.empty() && HasSerialSuffix(prefix, value);
}

bool IsOtherDataFolderPath(const SurveyRuleState& s, std::string_view value) {
  const std::string_view folder = SurveyKindFolder(s.traits, s.surveyKind);
  return !folder.empty() && value == "SURVEY/" + std::string(folder) + "/OTHRS";
}

bool IsSurveyGrade(std::string_view surveyKind, std::string_view value) {
  // 99 is accepted for all kinds, and it is the only grade for kinds without a list below.
  if (value == "99") return true;
  const auto among = [&](std::initializer_list<std::string_view> grades) {
    for (auto g : grades)
      if (g == value) return true;
    return false;
  };
  if (surveyKind == "基準点測量") return among({"10", "11", "12", "13", "14", "21", "22", "23", "24"});
  if (surveyKind == "水準測量") return among({"11", "12", "13", "21", "22", "23", "24", "25"});
  return false;
}

bool IsSurveyAreaRef(const std::vector<std::string>& areaNumbers, std::string_view value) {
  if (platform::Utf16Length(value) > 2) return false;
  const auto wanted = runtime::ConvertIndexInteger(value);
  if (!wanted) return false;
  // Areas are compared as numbers, not as text, in the order they were read.
  for (const std::string& area : areaNumbers) {
    const auto number = runtime::ConvertIndexInteger(area);
    if (!number) return false;
    if (*number == *wanted) return true;
  }
  return false;
}

bool IsProductDocFileName(const SurveyTraits& t, std::string_view value) {
  return runtime::IsShortFileName(t.policy, value) && Chars(value, 1, 5) == "SPECP" &&
         runtime::IsSerialNo3(Chars(value, 6, 3));
}

bool IsCertificateFileName(const SurveyTraits& t, std::string_view value) {
  const std::u16string u = platform::Utf8ToUtf16(value);
  if (u.size() < 7) return false;
  // Takes the three characters before a four-character ending. In KOTJ2A01.PDF that is A01: a
  // letter or digit, then two digits.
  const std::u16string serial = u.substr(u.size() - 7, 3);
  // Characters beyond ASCII become zero first. A plain cast would cut U+0130 down to 0x30 and read
  // it as the digit 0.
  const auto unit = [](char16_t c) { return c < 0x80 ? static_cast<char>(c) : '\0'; };
  if (!IsUpperAlnumChar(unit(serial[0])) || !IsDigitChar(unit(serial[1])) || !IsDigitChar(unit(serial[2])))
    return false;
  struct FolderRule {
    std::string_view folder, begins;
  };
  static constexpr FolderRule kRules[] = {
      {"SURVEY/KITEN/", "SURVEY/KITEN/OTHRS/KOTJ2"},   {"SURVEY/SUIJUN/", "SURVEY/SUIJUN/OTHRS/SOTJ2"},
      {"SURVEY/CHIKEI/", "SURVEY/CHIKEI/OTHRS/ZOTJ2"}, {"SURVEY/SGTN/", "SURVEY/SGTN/OTHRS/ZOTJ2"},
      {"SURVEY/ROSEN/", "SURVEY/ROSEN/OTHRS/ROTJ2"},   {"SURVEY/KASEN/", "SURVEY/KASEN/OTHRS/WOTJ2"},
      {"SURVEY/YOUCHI/", "SURVEY/YOUCHI/OTHRS/YOTJ2"}, {"SURVEY/OTHRSOYO/", "SURVEY/OTHRSOYO/OTHRS/OOTJ"},
  };
  // The first folder found in the value decides. It must also open the path, so text in front of
  // it fails. A value that names none of these folders needs only the serial.
  for (const auto& rule : kRules) {
    if (rule.folder == "SURVEY/SGTN/" && !KnowsPointClouds(t)) continue;
    if (value.find(rule.folder) == std::string_view::npos) continue;
    if (!value.starts_with(rule.begins)) return false;
    // Index 26 is the character right after SURVEY/OTHRSOYO/OTHRS/OOTJ, which is 26 long; the size
    // test makes sure it exists.
    if (rule.folder == "SURVEY/OTHRSOYO/") return value.size() > rule.begins.size() && IsUpperAlnumChar(value[26]);
    return value.ends_with(".PDF");
  }
  return true;
}

// Expects the caller to have stored the current kind, sub-kind, boundary and area number already.
// The first matching name ends the search.
int CheckSurveyValue(SurveyRuleState& s, std::string_view name, std::string_view value) {
  const SurveyTraits& t = s.traits;
  const TBasyoKizyun& b = s.boundary;
  using runtime::IsLatitudeDms, runtime::IsLatitudeInJapan, runtime::IsLongitudeDms, runtime::IsLongitudeInJapan;
  const auto rule = [](bool ok, int code) { return ok ? -1 : code; };

  if (name == "適用要領基準") return rule(IsSurveyGuideline(s, value), kGuideline);
  if (name == "助言番号") return rule(IsAdviceNumber(value), kAdviceNumber);
  if (name == "製品仕様書ファイル名")
    return FileNameRule(s, s.productDocFiles, name, value, IsProductDocFileName(t, value), kProductDocRepeated, kProductDocName,
                        s.productDocFound);
  if (name == "測量成果検定証明書等のファイル名")
    return FileNameRule(s, s.certificates, name, value, IsCertificateFileName(t, value), kCertificateRepeated,
                        kCertificateName, s.certificateFound);
  if (name == "第三者機関成果検定の有無") return rule(runtime::IsZeroOrOne(value), kThirdPartyFlag);
  for (const auto& row : kStorageFolders) {
    // An element that belongs to other plug-ins passes unchecked: TriskA reports nothing for the
    // SGTN folder.
    if (row.element == name) return (row.plugins & BitOf(t.trisk)) ? rule(value == row.folder, row.code) : -1;
  }
  if (name == "測量区域番号") return rule(value != "0" && value != "00", kAreaNumberZero);

  if (name == "西側境界座標経度") return DmsCode(value, IsLongitudeDms, IsLongitudeInJapan);
  if (name == "東側境界座標経度") {
    // The value's own form is judged first, so at most one code results. The comparison with the
    // west side follows only if both are valid.
    if (const int code = DmsCode(value, IsLongitudeDms, IsLongitudeInJapan); code != -1) return code;
    if (BoundarySaved(b.WestKeido, IsLongitudeDms, IsLongitudeInJapan) &&
        !runtime::IsEastOfWestBoundary(b.WestKeido, value))
      return kEastBeforeWest;
    return -1;
  }
  if (name == "北側境界座標緯度") return DmsCode(value, IsLatitudeDms, IsLatitudeInJapan);
  if (name == "南側境界座標緯度") {
    if (const int code = DmsCode(value, IsLatitudeDms, IsLatitudeInJapan); code != -1) return code;
    // Works like the east side, against the saved north latitude.
    if (BoundarySaved(b.NothIdo, IsLatitudeDms, IsLatitudeInJapan) &&
        !runtime::IsSouthOfNorthBoundary(b.NothIdo, value))
      return kSouthAfterNorth;
    return -1;
  }
  if (name == "平面直角座標系") return rule(IsSurveyPlaneZone(value), kPlaneZone);
  if (name == "西側境界平面直角座標" || name == "北側境界平面直角座標")
    return rule(IsPlaneCoordinate(value), kPlaneCoordinate);
  if (name == "東側境界平面直角座標") {
    if (!IsPlaneCoordinate(value)) return kPlaneCoordinate;
    // A missing or bad west value skips the comparison, and equal values pass.
    return IsPlaneCoordinate(b.WestZahyo) && !IsEastOfPlaneWest(b.WestZahyo, value) ? kPlaneEastBeforeWest : -1;
  }
  if (name == "南側境界平面直角座標") {
    if (!IsPlaneCoordinate(value)) return kPlaneCoordinate;
    return IsPlaneCoordinate(b.NothZahyo) && !IsSouthOfPlaneNorth(b.NothZahyo, value) ? kPlaneSouthAfterNorth : -1;
  }

  if (name == "測量区分") return rule(IsSurveyKind(t, value), kSurveyKindUnknown);
  if (name == "測量細区分") return rule(IsSurveySubKind(s, value), kSubKindUnknown);
  if (name == "測量記録フォルダパス名") return rule(IsRecordFolderPath(s, value), kFolderPath);
  if (name == "測量成果フォルダパス名") return rule(IsResultFolderPath(s, value), kFolderPath);
  if (name == "その他データフォルダパス名") return rule(IsOtherDataFolderPath(s, value), kFolderPath);
  if (name == "測量区域No") return rule(IsSurveyAreaRef(s.areaNumbers, value), kAreaRefUnknown);
  if (name == "等級") return rule(IsSurveyGrade(s.surveyKind, value), kGrade);
  if (name == "画像種別") return rule(runtime::IsOneOrTwo(value), kImageKind);
  if (name == "新規修正区分") return rule(runtime::IsOneToThree(value), kRevisionKind);
  if (name == "点数" || name == "モデル数") return rule(runtime::IsInteger(value), kCountNotInteger);
  // Elements without a rule here give no error.
  return -1;
}

}  // namespace varnel::survey
