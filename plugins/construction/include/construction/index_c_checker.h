#pragma once
// The INDEX_C checker: INDEX_C.XML at the root of every medium of a construction-works
// set. The first one parsed in a run is checked and recorded in MasterIdxData.BIN; a
// later medium's is only recorded, in WorkIdxData.BIN, for the main program to compare.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "construction/traits.h"
#include "index_common/gathered.h"
#include "runtime/index_validators.h"
#include "shared/edition_registry.h"
#include "shared/plugin_abi.h"

namespace varnel::construction {

inline constexpr std::string_view kIndexCXml = "INDEX_C.XML";

// The folder names the set must use.
inline constexpr int kIndexCDrawingsFolder = 100;
inline constexpr int kIndexCSpecOrgFolder = 110;
inline constexpr int kIndexCMeetFolder = 120;
inline constexpr int kIndexCMeetOrgFolder = 130;
inline constexpr int kIndexCPlanFolder = 140;
inline constexpr int kIndexCPlanOrgFolder = 150;
inline constexpr int kIndexCDrawingfFolder = 160;
inline constexpr int kIndexCPhotoFolder = 170;
inline constexpr int kIndexCRegisterFolder = 172;
inline constexpr int kIndexCBoringFolder = 175;
inline constexpr int kIndexCOthrsFolder = 180;
inline constexpr int kIndexCCorvFolder = 181;
inline constexpr int kIndexCBimcimFolder = 182;
inline constexpr int kIndexCRegisterOrgFolder = 285;
inline constexpr int kIndexCOthrsOrgFolder = 290;
// The CORINS work classes and the other code lists.
inline constexpr int kIndexCWorkField = 200;
inline constexpr int kIndexCWorkKind = 201;
inline constexpr int kIndexCWorkType = 202;
inline constexpr int kIndexCMethod = 203;
inline constexpr int kIndexCAddressCode = 204;
inline constexpr int kIndexCOrdererCode = 205;
inline constexpr int kIndexCOrdererCodeNewer = 207;  // the orderer list of the newer tags
// Values of the job.
inline constexpr int kIndexCDate = 210;
inline constexpr int kIndexCStation = 270;
inline constexpr int kIndexCGuideline = 280;
inline constexpr int kIndexCGeodeticSystem = 300;
inline constexpr int kIndexCGeodeticSystemNewer = 305;  // under the newer tags
inline constexpr int kIndexCRoadOldNew = 310;
inline constexpr int kIndexCBankLine = 330;
inline constexpr int kIndexCBankLineMissing = 335;
inline constexpr int kIndexCEndBeforeStart = 340;
inline constexpr int kIndexCOrderYear = 390;
inline constexpr int kIndexCCorinsVersion = 430;
inline constexpr int kIndexCCorinsNumberMissing = 440;
// The boundary box.
inline constexpr int kIndexCBoundaryForm = 360;
inline constexpr int kIndexCBoundaryRange = 400;
inline constexpr int kIndexCEastOfWest = 410;
inline constexpr int kIndexCSouthOfNorth = 420;
// The facilities and the addresses, after the walk.
inline constexpr int kIndexCFacilityCode = 450;
inline constexpr int kIndexCFacilityDms = 460;
inline constexpr int kIndexCFacilityRange = 470;
inline constexpr int kIndexCFacilityPlaneZone = 480;
inline constexpr int kIndexCFacilityIncomplete = 490;
inline constexpr int kIndexCFacilityLatitudeOutside = 500;
inline constexpr int kIndexCFacilityLongitudeOutside = 510;
inline constexpr int kIndexCFacilityPlaneXOutside = 520;
inline constexpr int kIndexCFacilityPlaneYOutside = 530;
inline constexpr int kIndexCAddressNotMatched = 550;
inline constexpr int kIndexCAddressOutsideArea = 551;
inline constexpr int kIndexCPlaneOutOfJapan = 560;
// The 3D-model folder declarations.
inline constexpr int kIndexCCorvTarget = 570;
inline constexpr int kIndexCBimcimTarget = 571;
inline constexpr int kIndexCCorvNotEmpty = 572;
inline constexpr int kIndexCBimcimNotEmpty = 573;

enum class Fenra { A, B, C, D };
Fenra FenraOf(const ConstructionTraits& traits);
// The plug-in's edition, as the edition rows name it ("H2209" for FenraB).
std::string_view EditionOf(Fenra fenra);

// What the value rules of one call read and the guideline rule sets.
struct IndexCState {
  Fenra fenra = Fenra::D;
  std::filesystem::path checkFiles;  // CheckFile beside the program
  std::filesystem::path workFolder;  // holds Kresta.BIN
  std::string fileName = "INDEX_C.XML";
  indexfile::IndexGathered gathered;  // edition tag, saved edges and start date, groups
  std::string corinsVersion;          // FenraA: last 工事実績システムバージョン番号
  runtime::RegistrySettings corins;   // FenraA: section CORINS of Kankyo.ini
};

// The guideline rule: accepts the 適用要領基準 values whose edition names the plug-in
// (guideline-plugins) and sets the edition tag (FenraB to FenraD).
bool IsIndexCGuideline(IndexCState& s, std::string_view value);
// A tag whose edition reads the newer code lists (code-lists-from), H2803 and later.
bool HasNewerTag(const IndexCState& s);
// FenraA's CORINS version rule at a 工期開始日.
bool IsCorinsVersionAccepted(const IndexCState& s);
// The element's value rule for a non-empty value: the finding code or -1.
int CheckIndexCValue(IndexCState& s, std::string_view name, std::string_view value);

// The parse export MSXMLParsingIndexC.
std::int32_t ParseIndexC(VarnelCall* call, const ConstructionTraits& traits);

}  // namespace varnel::construction
