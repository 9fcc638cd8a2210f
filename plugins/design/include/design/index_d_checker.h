#pragma once
// The INDEX_D checker: INDEX_D.XML at the root of every medium of a design-work set. The
// first one parsed in a run is checked and recorded in MasterIdxData.BIN; a later
// medium's is only recorded, in WorkIdxData.BIN, for the main program to compare.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "design/traits.h"
#include "index_common/check_files.h"
#include "index_common/gathered.h"
#include "runtime/index_validators.h"
#include "shared/edition_registry.h"
#include "shared/plugin_abi.h"

namespace varnel::design {

inline constexpr std::string_view kIndexDXml = "INDEX_D.XML";

// The folder names the set must use.
inline constexpr int kIndexDReportFolder = 100;
inline constexpr int kIndexDReportOrgFolder = 110;
inline constexpr int kIndexDRegisterFolder = 115;
inline constexpr int kIndexDRegisterOrgFolder = 116;
inline constexpr int kIndexDRegisterOrgJapaneseNameMissing = 117;
inline constexpr int kIndexDRegisterOrgFolderMissing = 118;
inline constexpr int kIndexDDrawingFolder = 120;
inline constexpr int kIndexDPhotoFolder = 130;
inline constexpr int kIndexDSurveyFolder = 140;
inline constexpr int kIndexDBoringFolder = 150;
inline constexpr int kIndexDOpenRepFolder = 160;
inline constexpr int kIndexDCorvFolder = 161;
inline constexpr int kIndexDBimcimFolder = 162;
// The code lists.
inline constexpr int kIndexDAddressCode = 170;
inline constexpr int kIndexDRiverRouteCode = 171;
inline constexpr int kIndexDOrdererOfficeCode = 172;
inline constexpr int kIndexDBusinessFieldCode = 173;
inline constexpr int kIndexDOrdererOfficeCodeListed = 174;  // the orderer list of the listed tags
inline constexpr int kIndexDKeyword = 180;
// Values of the work.
inline constexpr int kIndexDDate = 190;
inline constexpr int kIndexDContractorCodeMissing = 200;
inline constexpr int kIndexDMainWork = 270;
inline constexpr int kIndexDTecrisNumberMissing = 280;
inline constexpr int kIndexDStation = 300;
inline constexpr int kIndexDGuideline = 320;
inline constexpr int kIndexDGeodeticSystem = 330;
inline constexpr int kIndexDGeodeticSystemListed = 335;    // under the listed tags
inline constexpr int kIndexDFacilityGeodeticSystem = 336;  // a facility's, where 99 is allowed
inline constexpr int kIndexDRoadOldNew = 340;
inline constexpr int kIndexDRiverCode = 350;
inline constexpr int kIndexDBankLine = 360;
inline constexpr int kIndexDBankLineMissing = 365;
inline constexpr int kIndexDEndBeforeStart = 370;
inline constexpr int kIndexDTecrisVersion = 999;
// The boundary box.
inline constexpr int kIndexDBoundaryForm = 390;
inline constexpr int kIndexDBoundaryRange = 400;
inline constexpr int kIndexDEastOfWest = 410;
inline constexpr int kIndexDSouthOfNorth = 420;
// The facilities and the addresses, after the walk.
inline constexpr int kIndexDFacilityCode = 430;
inline constexpr int kIndexDFacilityDms = 440;
inline constexpr int kIndexDFacilityRange = 450;
inline constexpr int kIndexDFacilityPlaneZone = 460;
inline constexpr int kIndexDFacilityIncomplete = 470;
inline constexpr int kIndexDFacilityLatitudeOutside = 480;
inline constexpr int kIndexDFacilityLongitudeOutside = 490;
inline constexpr int kIndexDFacilityPlaneXOutside = 500;
inline constexpr int kIndexDFacilityPlaneYOutside = 510;
inline constexpr int kIndexDAddressNotMatched = 530;
inline constexpr int kIndexDAddressOutsideArea = 531;
inline constexpr int kIndexDPlaneOutOfJapan = 550;
// The 3D-model folder declarations.
inline constexpr int kIndexDCorvTarget = 560;
inline constexpr int kIndexDBimcimTarget = 561;
inline constexpr int kIndexDCorvNotEmpty = 562;
inline constexpr int kIndexDBimcimNotEmpty = 563;

enum class Malto { A, B, C, D };
Malto MaltoOf(const DesignTraits& traits);
// The plug-in's edition, as the edition rows name it ("R0403" for MaltoD).
std::string_view EditionOf(Malto malto);

// What the value rules of one call read and the guideline rule sets.
struct IndexDState {
  Malto malto = Malto::D;
  std::filesystem::path checkFiles;   // CheckFile beside the program
  indexfile::IndexGathered gathered;  // edition tag, saved edges and start date, groups
  std::string version;                // last 業務実績システムバージョン番号
  runtime::RegistrySettings tecris;   // section TECRIS of Kankyo.ini
};

// The guideline rule: accepts the 適用要領基準 values whose edition names the plug-in
// (guideline-plugins) and sets the edition tag.
bool IsIndexDGuideline(IndexDState& s, std::string_view value);
// The tag is one the plug-in's rules tell apart: its edition reads the newer code lists from
// this plug-in on (code-lists-from).
bool HasListedTag(const IndexDState& s);
bool IsTecrisVersionAccepted(const IndexDState& s);
// 対象水系路線コード under an unlisted tag; the route number lists may be partial.
indexfile::Listing IsRiverRouteCode(const IndexDState& s, std::string_view value);
// The element's value rule for a non-empty value: the finding code or -1. The parent
// element's name is read by MaltoD's 測地系 rule only.
int CheckIndexDValue(IndexDState& s, std::string_view name, std::string_view value, std::string_view parent);

// The parse export MSXMLParsingIndexD.
std::int32_t ParseIndexD(VarnelCall* call, const DesignTraits& traits);

}  // namespace varnel::design
