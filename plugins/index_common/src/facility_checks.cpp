/*
 * Walks the gathered facilities and adds a row for each rule one breaks. For each facility, plane
 * coordinates are first converted to latitude and longitude where datum and rules allow, then the
 * "none" values and completeness are tested, and last the position is held against the job's box.
 * The steps share the saved values: the conversion writes into the facility, and the later tests
 * read the result from there. IsListedFacilityCode stands apart and judges a single code.
 */
#include "index_common/facility_checks.h"

#include <array>

#include "runtime/call_context.h"
#include "runtime/index_validators.h"
#include "runtime/plane_rect.h"

namespace varnel::indexfile {
namespace {

constexpr std::array<std::string_view, 21> kFacilityCodes = {
    "0101", "0102", "0103", "0104", "0105", "0106", "0199", "0201", "0202", "0203", "0204",
    "0205", "0206", "0207", "0208", "0299", "0501", "0599", "0601", "0699", "9999"};

bool AllEmpty(std::initializer_list<const std::string*> parts) {
  for (const auto* p : parts)
    if (!p->empty()) return false;
  return true;
}
bool AllFilled(std::initializer_list<const std::string*> parts) {
  for (const auto* p : parts)
    if (p->empty()) return false;
  return true;
}

void Row(runtime::CallContext& ctx, std::string_view name, std::string_view data, int code) {
  ctx.AppendAtElement({.name = name, .data = data, .kind = -1, .err = code});
}

// Each value that differs gets its own row carrying the value found, so one facility with code "0"
// can raise up to five findings.
void CheckNoFacilityValues(runtime::CallContext& ctx, const runtime::Facility& f) {
  if (f.info.FaciCode != "0") return;
  const auto need = [&](const std::string& value, std::string_view required, int code, std::string_view name) {
    if (value != required) Row(ctx, name, value, code);
  };
  need(f.info.FaciName, "なし", kNoFacilityName, "施設名称");
  need(f.info.Sokutikei, "99", kNoFacilityDatum, "測地系");
  need(f.heiTyokuZahyo.KeiNo, "0", kNoFacilityPlaneZone, "施設情報平面直角座標系番号");
  need(f.heiTyokuZahyo.XZahyo, "0", kNoFacilityPlaneX, "施設情報平面直角座標X座標");
  need(f.heiTyokuZahyo.YZahyo, "0", kNoFacilityPlaneY, "施設情報平面直角座標Y座標");
}

}  // namespace

bool IsFacilityInfoComplete(const runtime::Facility& f) {
  const auto& i = f.info;
  const auto& g = f.idoKeido;
  const auto& p = f.heiTyokuZahyo;
  const bool identityEmpty = AllEmpty({&i.FaciName, &i.FaciCode, &i.Sokutikei});
  const bool geoEmpty = AllEmpty({&g.Ido, &g.Keido});
  const bool planeEmpty = AllEmpty({&p.KeiNo, &p.XZahyo, &p.YZahyo});
  // A wholly empty group counts as complete. Identity without any position fails on the next line,
  // and so does a position without full identity on the last. With full identity, latitude and
  // longitude alone pass, but adding just a zone number fails, since the plane part is then
  // neither empty nor whole.
  if (identityEmpty && geoEmpty && planeEmpty) return true;
  if (geoEmpty && planeEmpty) return false;
  return AllFilled({&i.FaciName, &i.FaciCode, &i.Sokutikei}) && (geoEmpty || AllFilled({&g.Ido, &g.Keido})) &&
         (planeEmpty || AllFilled({&p.KeiNo, &p.XZahyo, &p.YZahyo}));
}

bool IsFacilityRecordComplete(const runtime::Facility& f) {
  const auto& i = f.info;
  const auto& p = f.heiTyokuZahyo;
  return AllFilled({&i.FaciName, &i.FaciCode, &i.Sokutikei}) && AllFilled({&p.KeiNo, &p.XZahyo, &p.YZahyo});
}

void RunFacilityChecks(runtime::CallContext& ctx, IndexGathered& g, const FacilityRules& rules) {
  auto& saved = g.saved;
  for (std::size_t i = 0; i < saved.facilities.size(); ++i) {
    // The boundary tests below receive only the saved values, so the facility they are to judge
    // must be set here first.
    saved.currentFacility = i;
    runtime::Facility& f = saved.facilities[i];
    const auto& p = f.heiTyokuZahyo;
    const bool planeFull = AllFilled({&p.KeiNo, &p.XZahyo, &p.YZahyo});
    // Without planeAloneDecides, a latitude or longitude already given keeps the facility from
    // being treated as plane. With it, the conversion below overwrites the given position.
    const bool plane = rules.planeAloneDecides ? planeFull
                                               : planeFull && AllEmpty({&f.idoKeido.Ido, &f.idoKeido.Keido});
    bool checkable = true;
    const std::string& datum = f.info.Sokutikei;
    if (plane && (datum == "01" || datum == "02" || (rules.convertDatum03 && datum == "03"))) {
      std::string latitude, longitude;
      if (runtime::PlaneRectToGeo(p.KeiNo, p.XZahyo, p.YZahyo, latitude, longitude)) {
        // Stored before the completeness and boundary tests, which therefore see the converted
        // position. Under Completeness::Either the latitude and longitude part then counts as
        // filled.
        f.idoKeido.Ido = latitude;
        f.idoKeido.Keido = longitude;
        if (rules.outOfJapanCode != 0) {
          if (!runtime::IsLongitudeInJapan(longitude)) Row(ctx, "平面直角座標", "", rules.outOfJapanCode);
          if (!runtime::IsLatitudeInJapan(latitude)) Row(ctx, "平面直角座標", "", rules.outOfJapanCode);
        }
      } else {
        // Only the position tests are skipped for this facility; the "none" values and
        // completeness are still judged.
        checkable = false;
      }
    }
    if (rules.noFacilityValues) CheckNoFacilityValues(ctx, f);
    const bool complete = rules.completeness == Completeness::Either ? IsFacilityInfoComplete(f)
                                                                      : IsFacilityRecordComplete(f);
    if (!complete) Row(ctx, "施設情報", "", rules.incompleteCode);
    if (!checkable) continue;
    // Only a result of 0 raises a row. The element named follows the plane flag, so the finding
    // points at the coordinates the facility was judged by: plane X for latitude, plane Y for
    // longitude.
    if (runtime::IsFacilityLatitudeInBoundary(saved) == 0) {
      if (plane) Row(ctx, "施設情報平面直角座標X座標", "", rules.latitudePlaneCode);
      else Row(ctx, "施設情報緯度", "", rules.latitudeCode);
    }
    if (runtime::IsFacilityLongitudeInBoundary(saved) == 0) {
      if (plane) Row(ctx, "施設情報平面直角座標Y座標", "", rules.longitudePlaneCode);
      else Row(ctx, "施設情報経度", "", rules.longitudeCode);
    }
  }
}

bool IsListedFacilityCode(const std::filesystem::path& checkFiles, std::string_view v) {
  // The file's presence alone decides which list counts. If it is there but cannot be read, the
  // code is refused and the built-in list is not tried; a code merely missing from a partial list
  // is refused too.
  if (CheckFileExists(checkFiles, "DATA_施設コードH3103.csv")) return InCodeList(checkFiles, "施設コードH3103", v, ListMatch::Line);
  for (auto code : kFacilityCodes)
    if (v == code) return true;
  return false;
}

}  // namespace varnel::indexfile
