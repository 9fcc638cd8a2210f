// The value rules of INDEX_D.XML in the four design plug-ins.
#include <array>

#include "design/index_d_checker.h"
#include "index_common/boundary_rules.h"
#include "index_common/check_files.h"
#include "index_common/facility_checks.h"
#include "platform/cp932.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::design {
namespace {

using indexfile::ListFinding;
using indexfile::Listing;
using indexfile::ListingOf;
using indexfile::ListMatch;
using indexfile::LookUpCodeList;


// Taking the array by reference lets the compiler deduce N, so lists of different lengths need no
// separate count.
template <std::size_t N>
bool OneOf(std::string_view v, const std::string_view (&values)[N]) {
  for (auto x : values)
    if (v == x) return true;
  return false;
}

// MaltoD accepts "0" before the list is consulted; the other plug-ins look it up like any other
// code.
bool IsFacilityCode(const IndexDState& s, std::string_view v) {
  if (s.malto == Malto::D && v == "0") return true;
  return indexfile::IsListedFacilityCode(s.checkFiles, v);
}

// A tag from R0403 on: a facility may give 99 as its 測地系.
bool IsFromR0403Tag(const IndexDState& s) { return shared::EditionFrom(s.gathered.saved.editionTag, "R0403"); }

// The accepted set grows with the tag and the plug-in: 00 and 01 under an unlisted tag, 02 added
// under a listed one, then in MaltoD 03 if the tag has the Datum03 feature. 99 passes in MaltoD
// for a child of 施設情報 from R0403 on, so the same 99 under another parent is refused.
bool IsGeodeticCode(const IndexDState& s, std::string_view v, std::string_view parent) {
  if (!HasListedTag(s)) return v == "00" || v == "01";
  if (v == "00" || v == "01" || v == "02") return true;
  if (s.malto != Malto::D) return false;
  const bool facility = parent == "施設情報";
  if (v == "03" && indexfile::TagFlag(s.gathered, "D", shared::Feature::Datum03)) return true;
  return facility && v == "99" && IsFromR0403Tag(s);
}

// Picks the code for a value IsGeodeticCode has refused, and must follow its conditions: 330 under
// an unlisted tag, 336 where 99 would have been allowed, otherwise 335.
int GeodeticRefusal(const IndexDState& s, std::string_view parent) {
  if (!HasListedTag(s)) return kIndexDGeodeticSystem;
  return s.malto == Malto::D && IsFromR0403Tag(s) && parent == "施設情報" ? kIndexDFacilityGeodeticSystem
                                                                          : kIndexDGeodeticSystemListed;
}

// Under a listed tag the H2803 list applies whatever the system version. Otherwise the version
// saved from the file chooses between two lists, so it has to be read before this element.
Listing IsOrdererOfficeCode(const IndexDState& s, std::string_view v) {
  if (HasListedTag(s)) return LookUpCodeList(s.checkFiles, "発注者コードH2803", v, ListMatch::Line);
  const bool listed = runtime::IsListedSystemVersion(s.tecris, s.version);
  return LookUpCodeList(s.checkFiles, listed ? "発注者コードTE40" : "発注者コードTE50", v, ListMatch::Line);
}

bool IsIndexDPlaneZoneNumber(std::string_view v) { return v == "0" || runtime::IsPlaneZoneNumber(v); }

// Has three kinds of result: -1 for an accepted folder name, a finding code for a refused one and
// -2 for an element it does not handle. For example, "OPENREP" as 公開用成果品フォルダ名 gives -1 in MaltoD,
// any other text 160, and in MaltoC the element gives -2.
int FolderRule(const IndexDState& s, std::string_view name, std::string_view v) {
  const auto rule = [](bool accepted, int code) { return accepted ? -1 : code; };
  const bool registers = s.malto == Malto::C || s.malto == Malto::D;
  if (name == "報告書フォルダ名") return rule(runtime::IsReportFolderName(v), kIndexDReportFolder);
  if (name == "報告書オリジナルファイルフォルダ名")
    return rule(runtime::IsReportOrgFolderName(v), kIndexDReportOrgFolder);
  if (registers && name == "台帳フォルダ名") return rule(runtime::IsRegisterFolderName(v), kIndexDRegisterFolder);
  if (registers && name == "台帳オリジナルファイルフォルダ名")
    return rule(runtime::IsRegisterOrgFolderName(v), kIndexDRegisterOrgFolder);
  if (name == "図面フォルダ名") return rule(runtime::IsDrawingFolderName(v), kIndexDDrawingFolder);
  if (name == "写真フォルダ名") return rule(runtime::IsPhotoFolderName(v), kIndexDPhotoFolder);
  if (name == "測量データフォルダ名") return rule(runtime::IsSurveyFolderName(v), kIndexDSurveyFolder);
  if (name == "地質データフォルダ名") return rule(runtime::IsBoringFolderName(v), kIndexDBoringFolder);
  if (s.malto == Malto::D && name == "公開用成果品フォルダ名") return rule(v == "OPENREP", kIndexDOpenRepFolder);
  return -2;  // not a folder element
}

// The codes are positional: form, range, east of west, south of north.
constexpr indexfile::BoundaryCodes kBoundaryCodes{kIndexDBoundaryForm, kIndexDBoundaryRange, kIndexDEastOfWest,
                                                  kIndexDSouthOfNorth};

}  // namespace

// The answer depends on the edition tag, so it can change during a walk once IsIndexDGuideline
// accepts a value.
bool HasListedTag(const IndexDState& s) {
  return indexfile::TagReadsNewerCodeLists(s.gathered, "D", EditionOf(s.malto));
}

// A check with a side effect: an accepted value sets the tag that later rules read, while a
// refused one leaves the tag as it was. Elements checked before it are therefore judged under the
// earlier tag.
bool IsIndexDGuideline(IndexDState& s, std::string_view value) {
  const shared::EditionRow* row = shared::Editions().FindIndexByGuideline("D", value);
  if (row == nullptr || !row->Names(shared::Feature::GuidelinePlugins, EditionOf(s.malto))) return false;
  s.gathered.saved.editionTag = row->edition;
  return true;
}

bool IsTecrisVersionAccepted(const IndexDState& s) {
  return indexfile::IsRegistryVersionAccepted(s.tecris, s.gathered.saved.startDate, s.version);
}

// The first two characters choose how the last three are judged: a fixed value, a short set or a
// code list. So 11000 is listed at once, while 16 followed by three characters depends on the list
// file.
Listing IsRiverRouteCode(const IndexDState& s, std::string_view v) {
  if (v == "99999") return Listing::Listed;
  // Five UTF-16 units take at least five bytes, so the two indexes and substr(2) below stay inside
  // the text.
  if (platform::Utf16Length(v) != 5) return Listing::NotListed;
  const char d1 = v[0], d2 = v[1];
  const std::string_view r = v.substr(2);
  const auto digits = [](std::string_view t) {
    for (char c : t)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // The list is searched for the last three characters, not for the whole code.
  const auto inList = [&](std::string_view list) { return LookUpCodeList(s.checkFiles, list, r, ListMatch::Line); };
  switch (d1) {
    case '1':
      if (d2 >= '1' && d2 <= '5') return ListingOf(r == "000");
      if (d2 >= '6' && d2 <= '9') return inList("水系路線等コード1TE40");
      return Listing::NotListed;
    // With 23 any three digits but 000 pass: 23005 is listed, 23000 is not. The set at the end
    // serves the second characters not handled before it, such as 0 and 8, so 28503 is listed and
    // 28509 is not.
    case '2': {
      if ((d2 >= '4' && d2 <= '7') || d2 == '9') return ListingOf(r == "000");
      if (d2 == '3') return ListingOf(digits(r) && r != "000");
      if (d2 == '1') return inList("水系路線等コード2TE40");
      if (d2 == '2') {
        static constexpr std::string_view kRoutes[] = {"001", "101", "201", "301", "401", "501", "999"};
        return ListingOf(OneOf(r, kRoutes));
      }
      static constexpr std::string_view kOthers[] = {"501", "502", "503", "504", "505", "506", "507", "508", "999"};
      return ListingOf(OneOf(r, kOthers));
    }
    // 99999 was already accepted at the top, which leaves 90000 as the one code beginning with 9
    // that passes here.
    case '9':
      return ListingOf(v == "90000");
    default:
      return Listing::NotListed;
  }
}

// Tries the element names in turn, and the first rule that fits decides; -1 means no finding.
// Several rules read the tag, version, start date or box edges saved from earlier elements, so the
// result depends on document order as well as on the value.
int CheckIndexDValue(IndexDState& s, std::string_view name, std::string_view v, std::string_view parent) {
  const auto rule = [](bool accepted, int code) { return accepted ? -1 : code; };
  const auto& saved = s.gathered.saved;
  // -1 also ends the function here, since an accepted folder name needs no further rule; -2 alone
  // lets the search go on.
  if (const int folder = FolderRule(s, name, v); folder != -2) return folder;
  if (name == "適用要領基準") return rule(IsIndexDGuideline(s, v), kIndexDGuideline);
  const bool listed = HasListedTag(s);
  if (name == "住所コード") {
    // 99999 is accepted without opening a list; the tag chooses the list for other codes.
    const Listing address = v == "99999" ? Listing::Listed
                                         : LookUpCodeList(s.checkFiles, listed ? "施工場所コードH2803" : "施工場所コードTE40",
                                                          v, ListMatch::Line);
    return ListFinding(address, kIndexDAddressCode, indexfile::kAddressCodeNotice);
  }
  if (name == "履行期間-着手") return rule(runtime::CheckDateText(v), kIndexDDate);
  // The form comes first, then the order. If the saved start date is itself malformed the two are
  // not compared, so the end date gets no finding for a fault in the start date.
  if (name == "履行期間-完了") {
    if (!runtime::CheckDateText(v)) return kIndexDDate;
    if (runtime::CheckDateText(saved.startDate) && !runtime::IsNotBeforeStartDate(saved.startDate, v))
      return kIndexDEndBeforeStart;
    return -1;
  }
  if (name == "測地系") return IsGeodeticCode(s, v, parent) ? -1 : GeodeticRefusal(s, parent);
  // Under a listed tag a route code is accepted without a lookup.
  if (name == "対象水系路線コード")
    return listed ? -1 : ListFinding(IsRiverRouteCode(s, v), kIndexDRiverRouteCode, indexfile::kRouteCodeNotice);
  if (name == "現道-旧道区分") return rule(runtime::IsRoadOldNewCode(v), kIndexDRoadOldNew);
  if (name == "対象河川コード") return rule(runtime::AcceptAnyValue(), kIndexDRiverCode);
  if (name == "左右岸上下線コード") return rule(runtime::IsBankLineCode(v), kIndexDBankLine);
  if (indexfile::IsStationElement(name)) return rule(runtime::IsNonNegativeInteger(v), kIndexDStation);
  // An empty optional means the element is not a boundary edge. A filled one is returned even if
  // it holds no finding, which ends the search.
  if (auto boundary = indexfile::CheckBoundaryValue(saved, name, v, kBoundaryCodes)) return *boundary;
  // In MaltoA these names match nothing further down and end at the final -1.
  if (s.malto != Malto::A) {
    if (name == "施設コード") return rule(IsFacilityCode(s, v), kIndexDFacilityCode);
    // Form and range have separate codes: a value that is not strict degrees, minutes and seconds
    // gives 440, and a well-formed one outside Japan gives 450.
    if (name == "施設情報緯度") {
      if (!runtime::IsLatitudeDmsStrict(v)) return kIndexDFacilityDms;
      return rule(runtime::IsLatitudeInJapanStrict(v), kIndexDFacilityRange);
    }
    if (name == "施設情報経度") {
      if (!runtime::IsLongitudeDmsStrict(v)) return kIndexDFacilityDms;
      return rule(runtime::IsLongitudeInJapanStrict(v), kIndexDFacilityRange);
    }
    if (name == "施設情報平面直角座標系番号")
      return rule(s.malto == Malto::D ? IsIndexDPlaneZoneNumber(v) : runtime::IsPlaneZoneNumber(v),
                  kIndexDFacilityPlaneZone);
  }
  // The tag selects the finding code along with the list: 174 under a listed tag, 172 otherwise.
  if (name == "発注者機関コード")
    return ListFinding(IsOrdererOfficeCode(s, v), listed ? kIndexDOrdererOfficeCodeListed : kIndexDOrdererOfficeCode,
                       indexfile::kOrdererCodeNotice);
  if (name == "受注者コード") return rule(runtime::AcceptAnyValue(), kIndexDContractorCodeMissing);
  if (name == "主な業務の内容") return rule(runtime::IsOneToFour(v), kIndexDMainWork);
  if (name == "業務分野コード")
    return ListFinding(
        LookUpCodeList(s.checkFiles, listed ? "業務分野コードH2803" : "業務分野コードTE40", v, ListMatch::Line),
        kIndexDBusinessFieldCode, indexfile::kBusinessFieldNotice);
  // Keywords are matched in FullWidthLine mode, unlike the other lists looked up in this function,
  // which use Line.
  if (name == "業務キーワード")
    return ListFinding(LookUpCodeList(s.checkFiles, listed ? "業務キーワードH2803" : "業務キーワードTE40", v,
                                      ListMatch::FullWidthLine),
                       kIndexDKeyword, indexfile::kKeywordNotice);
  // An element without a value rule is accepted here.
  return -1;
}

}  // namespace varnel::design
