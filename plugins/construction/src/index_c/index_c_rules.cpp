// The value rules of INDEX_C.XML in the four construction plug-ins.
#include <array>
#include <fstream>
#include <utility>

#include "construction/index_c_checker.h"
#include "index_common/boundary_rules.h"
#include "index_common/check_files.h"
#include "index_common/facility_checks.h"
#include "platform/cp932.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"

namespace varnel::construction {
namespace {

using indexfile::Listing;
using indexfile::ListMatch;
using indexfile::ListFinding;
using indexfile::LookUpCodeList;

bool IsOthrsOrgFolderName(std::string_view v) {
  // Nine characters of prefix and three digits make twelve, as in OTHRS/ORG001. The prefix test
  // comes first, so the second substr cannot start past the end.
  return platform::Utf16Length(v) == 12 && v.substr(0, 9) == "OTHRS/ORG" && runtime::IsSerialDigits3(v.substr(9));
}

bool IsOrderYear(std::string_view v) {
  // The length test keeps out padded forms: 02021 has five characters and fails, although its
  // number would lie in the range.
  if (platform::Utf16Length(v) != 4) return false;
  const auto year = runtime::ConvertIndexInteger(v);
  return year && *year >= 1900 && *year <= 2100;
}

// 99999 passes in all four plug-ins. FenraA then looks for the value in its own list. The others
// want five characters and accept a code that begins with 50 without a list, so 50123 passes; the
// rest go to the list that the saved guideline selects.
Listing IsAddressCode(const IndexCState& s, std::string_view v) {
  if (v == "99999") return Listing::Listed;
  if (s.fenra == Fenra::A) return LookUpCodeList(s.checkFiles, "施工場所コードCO50", v, ListMatch::Line);
  if (platform::Utf16Length(v) != 5) return Listing::NotListed;
  if (v.substr(0, 2) == "50") return Listing::Listed;
  return HasNewerTag(s) ? LookUpCodeList(s.checkFiles, "施工場所コードH2803", v, ListMatch::Item)
                        : LookUpCodeList(s.checkFiles, "施工場所コードJISX0401", v, ListMatch::Prefix);
}

// 00 and 01 always pass. 02 needs a newer guideline and a plug-in other than FenraA; 03 also needs
// the Datum03 feature of that guideline. The guideline must therefore have been read before 測地系.
bool IsGeodeticSystemCode(const IndexCState& s, std::string_view v) {
  if (v == "00" || v == "01") return true;
  if (s.fenra == Fenra::A || !HasNewerTag(s)) return false;
  return v == "02" || (v == "03" && indexfile::TagFlag(s.gathered, "C", shared::Feature::Datum03));
}

// The direct-works flag: the last byte of Kresta.BIN; nullopt without the file.
std::optional<bool> DirectWorksFlag(const std::filesystem::path& workFolder) {
  // Binary mode keeps the bytes as they are; in text mode Windows would translate line ends and
  // could stop at a 0x1A byte.
  std::ifstream in(workFolder / std::string(shared::work::kDirectWorksFlag), std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the last byte counts: 00 01 gives true, 01 00 gives false. An empty file gives false,
  // unlike an absent one.
  return !bytes.empty() && bytes.back() != '\0';
}

Listing IsOrdererCode(const IndexCState& s, std::string_view v) {
  // FenraA picks the list by the system version stored during the walk, so that element has to
  // come before 発注者コード.
  if (s.fenra == Fenra::A) {
    const bool listed = runtime::IsListedSystemVersion(s.corins, s.corinsVersion);
    return LookUpCodeList(s.checkFiles, listed ? "発注者コードCO60" : "発注者コードCO50", v, ListMatch::Line);
  }
  if (HasNewerTag(s)) return LookUpCodeList(s.checkFiles, "発注者コードH2803", v, ListMatch::Line);
  const auto direct = DirectWorksFlag(s.workFolder);
  // Without a newer guideline the flag file decides. No file refuses the code, a cleared flag
  // accepts it without a look-up, and a set flag sends it to the list.
  if (!direct) return Listing::NotListed;
  if (!*direct) return Listing::Listed;
  return LookUpCodeList(s.checkFiles, "発注者コードCO60", v, ListMatch::Line);
}

// The CORINS work classes: 工事分野, 工事業種 (list 工事種類), 工種 and 工法型式 (list 工法).
struct WorkClass {
  std::string_view element, list;
  int code, notice;
};
// The list name is only the stem; CheckIndexCValue adds CO50 for FenraA and CO60 for the others.
// 工事業種 is thus looked up in 工事種類CO50 or 工事種類CO60.
constexpr WorkClass kWorkClasses[] = {
    {"工事分野", "工事分野", kIndexCWorkField, indexfile::kWorkFieldNotice},
    {"工事業種", "工事種類", kIndexCWorkKind, indexfile::kWorkKindNotice},
    {"工種", "工種", kIndexCWorkType, indexfile::kWorkTypeNotice},
    {"工法型式", "工法", kIndexCMethod, indexfile::kMethodNotice},
};

bool IsFacilityCode(const IndexCState& s, std::string_view v) {
  return indexfile::IsListedFacilityCode(s.checkFiles, v);
}

// Returns -1 for a correct folder name, the finding code for a wrong one and -2 when the element
// names no folder. The third result lets CheckIndexCValue go on to its other rules. Fixed names
// must match exactly, with a forward slash: MEET/ORG passes, MEET\ORG gives kIndexCMeetOrgFolder.
int FolderRule(const IndexCState& s, std::string_view name, std::string_view v) {
  struct Fixed {
    std::string_view element, value;
    int code;
  };
  static constexpr Fixed kFixed[] = {
      {"発注図フォルダ名", "DRAWINGS", kIndexCDrawingsFolder},
      {"打合せ簿フォルダ名", "MEET", kIndexCMeetFolder},
      {"打合せ簿オリジナルファイルフォルダ名", "MEET/ORG", kIndexCMeetOrgFolder},
      {"施工計画書フォルダ名", "PLAN", kIndexCPlanFolder},
      {"施工計画書オリジナルファイルフォルダ名", "PLAN/ORG", kIndexCPlanOrgFolder},
      {"その他フォルダ名", "OTHRS", kIndexCOthrsFolder},
  };
  for (const auto& f : kFixed)
    if (name == f.element) return v == f.value ? -1 : f.code;
  // Some element names exist only in FenraA or only in the later editions. In the wrong edition
  // such a name ends in -2 and so has no folder rule.
  const bool a = s.fenra == Fenra::A;
  if (a && name == "特記仕様書オリジナルファイルフォルダ名") return v == "DRAWINGS/SPEC" ? -1 : kIndexCSpecOrgFolder;
  if (name == (a ? "完成図フォルダ名" : "工事完成図フォルダ名")) return v == "DRAWINGF" ? -1 : kIndexCDrawingfFolder;
  if (name == "写真フォルダ名") return runtime::IsPhotoFolderName(v) ? -1 : kIndexCPhotoFolder;
  if (!a && name == "台帳フォルダ名") return runtime::IsRegisterFolderName(v) ? -1 : kIndexCRegisterFolder;
  if (name == "地質データフォルダ名") return runtime::IsBoringFolderName(v) ? -1 : kIndexCBoringFolder;
  if (!a && name == "台帳オリジナルファイルフォルダ名")
    return runtime::IsRegisterOrgFolderName(v) ? -1 : kIndexCRegisterOrgFolder;
  if (name == "その他オリジナルファイルフォルダ名") return IsOthrsOrgFolderName(v) ? -1 : kIndexCOthrsOrgFolder;
  return -2;  // not a folder element
}

// The order matters, since the codes are assigned by position.
constexpr indexfile::BoundaryCodes kBoundaryCodes{kIndexCBoundaryForm, kIndexCBoundaryRange, kIndexCEastOfWest,
                                                  kIndexCSouthOfNorth};

}  // namespace

// Depends on the tag saved by IsIndexCGuideline, so the answer may differ before and after 適用要領基準
// was checked.
bool HasNewerTag(const IndexCState& s) {
  return indexfile::TagReadsNewerCodeLists(s.gathered, "C", EditionOf(s.fenra));
}

// Besides judging the value, this saves the edition tag that later rules use to choose lists,
// codes and options. A refused guideline leaves the tag as it was.
bool IsIndexCGuideline(IndexCState& s, std::string_view value) {
  // The electrical management file of FenraA has a standard of its own.
  if (s.fenra == Fenra::A && s.fileName == "INDEX_EC.XML") return value == "電通200406-01";
  const shared::EditionRow* row = shared::Editions().FindIndexByGuideline("C", value);
  // A known guideline is not enough: its row must also name this plug-in's edition.
  if (row == nullptr || !row->Names(shared::Feature::GuidelinePlugins, EditionOf(s.fenra))) return false;
  // FenraA keeps no tag: its rules are those of its one edition.
  if (s.fenra != Fenra::A) s.gathered.saved.editionTag = row->edition;
  return true;
}

// Needs both the version and the start date, so CheckIndexCElement calls it only once the start
// date is stored.
bool IsCorinsVersionAccepted(const IndexCState& s) {
  return indexfile::IsRegistryVersionAccepted(s.corins, s.gathered.saved.startDate, s.corinsVersion);
}

// Returns -1 when the value passes or the element has no rule here, otherwise a finding code. The
// state is not const because the guideline rule saves the edition tag.
int CheckIndexCValue(IndexCState& s, std::string_view name, std::string_view v) {
  const auto rule = [](bool accepted, int code) { return accepted ? -1 : code; };
  const auto& saved = s.gathered.saved;
  if (const int folder = FolderRule(s, name, v); folder != -2) return folder;
  if (name == "適用要領基準") return rule(IsIndexCGuideline(s, v), kIndexCGuideline);
  if (name == "発注年度") return rule(IsOrderYear(v), kIndexCOrderYear);
  for (const auto& w : kWorkClasses) {
    if (name != w.element) continue;
    const std::string list = std::string(w.list) + (s.fenra == Fenra::A ? "CO50" : "CO60");
    return ListFinding(LookUpCodeList(s.checkFiles, list, v, ListMatch::FullWidthLine), w.code, w.notice);
  }
  if (name == "住所コード") return ListFinding(IsAddressCode(s, v), kIndexCAddressCode, indexfile::kAddressCodeNotice);
  if (name == "工期開始日") return rule(runtime::CheckDateText(v), kIndexCDate);
  if (name == "工期終了日") {
    if (!runtime::CheckDateText(v)) return kIndexCDate;
    // The dates are compared only if the start date is itself valid, so a bad start date does not
    // lead to a second finding on the end date.
    if (runtime::CheckDateText(saved.startDate) && !runtime::IsNotBeforeStartDate(saved.startDate, v))
      return kIndexCEndBeforeStart;
    return -1;
  }
  if (name == "測地系")
    return rule(IsGeodeticSystemCode(s, v), HasNewerTag(s) ? kIndexCGeodeticSystemNewer : kIndexCGeodeticSystem);
  if (name == "現道-旧道区分") return rule(runtime::IsRoadOldNewCode(v), kIndexCRoadOldNew);
  if (name == "左右岸上下線コード") return rule(runtime::IsBankLineCode(v), kIndexCBankLine);
  if (indexfile::IsStationElement(name)) return rule(runtime::IsNonNegativeInteger(v), kIndexCStation);
  // An empty result means the element is no boundary coordinate, and the search goes on; a result
  // of -1 is a pass and ends it.
  if (auto boundary = indexfile::CheckBoundaryValue(saved, name, v, kBoundaryCodes)) return *boundary;
  if (name == "発注者コード")
    return ListFinding(IsOrdererCode(s, v), HasNewerTag(s) ? kIndexCOrdererCodeNewer : kIndexCOrdererCode,
                       indexfile::kOrdererCodeNotice);
  if (s.fenra == Fenra::C || s.fenra == Fenra::D) {
    if (name == "施設コード") return rule(IsFacilityCode(s, v), kIndexCFacilityCode);
    if (name == "施設情報緯度") {
      // The form is tested before the range, so a malformed value gets the form code and only a
      // well-formed one can get the range code.
      if (!runtime::IsLatitudeDmsStrict(v)) return kIndexCFacilityDms;
      return rule(runtime::IsLatitudeInJapanStrict(v), kIndexCFacilityRange);
    }
    if (name == "施設情報経度") {
      if (!runtime::IsLongitudeDmsStrict(v)) return kIndexCFacilityDms;
      return rule(runtime::IsLongitudeInJapanStrict(v), kIndexCFacilityRange);
    }
    if (name == "施設情報平面直角座標系番号") return rule(runtime::IsPlaneZoneNumber(v), kIndexCFacilityPlaneZone);
  }
  return -1;
}

}  // namespace varnel::construction
