#pragma once
// Value validators shared by the management-file checkers (INDEX_C, INDEX_D, SURVEY) and
// the drawing and photo checkers: folder names, DMS texts, Japan ranges, facility-in-box,
// address matching, the registry-system settings and the municipality table.
// A validator takes the value as text and never lets an error out: a text that does not
// convert refuses the value. Values the family's element checker saved earlier in the call
// are handed in through IndexSavedValues; the validators keep no state of their own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::runtime {

// Integer conversion of these rules: the whole text must be a 32-bit signed integer;
// leading blanks and a sign are allowed, and hexadecimal written "$1F", "x1F" or "0x1F".
std::optional<std::int32_t> ConvertIndexInteger(std::string_view text);

// Folder names.
bool IsReportFolderName(std::string_view value);       // "REPORT"
bool IsReportOrgFolderName(std::string_view value);    // "REPORT/ORG"
bool IsDrawingFolderName(std::string_view value);      // "DRAWING"
bool IsPhotoFolderName(std::string_view value);        // "PHOTO"
bool IsSurveyFolderName(std::string_view value);       // "SURVEY"
bool IsBoringFolderName(std::string_view value);       // "BORING"
bool IsRegisterFolderName(std::string_view value);     // "REGISTER"
bool IsRegisterOrgFolderName(std::string_view value);  // "REGISTER/ORG" + ddd, not "000"

// Codes and numbers.
bool IsRoadOldNewCode(std::string_view value);  // "0" to "3"
bool IsBankLineCode(std::string_view value);    // 00 01 02 03 10 20 30 99
bool AcceptAnyValue();
bool IsNonNegativeInteger(std::string_view value);
bool IsPlaneZoneNumber(std::string_view value);  // "1"-"9" or "01"-"19"
bool HasNoLeadingZero(std::string_view value);   // first character not "0"; empty passes
// IsBoundaryValueSet (not empty, "0" or "99999999", and an integer) is in value_rules.h.

// Period: the saved start date is not after the value in text order.
bool IsNotBeforeStartDate(std::string_view savedStartDate, std::string_view value);

// Boundary coordinates in the DMS integer form; "99999999" (not given) is accepted.
bool IsLongitudeDms(std::string_view value);
bool IsLatitudeDms(std::string_view value);
bool IsLongitudeInJapan(std::string_view value);  // 1225600 < v <= 1535911
bool IsLatitudeInJapan(std::string_view value);   // 202530 < v <= 453326
bool IsEastOfWestBoundary(std::string_view savedWest, std::string_view value);
bool IsSouthOfNorthBoundary(std::string_view savedNorth, std::string_view value);

// Facility positions: as above, but "99999999" is refused.
bool IsLongitudeDmsStrict(std::string_view value);
bool IsLatitudeDmsStrict(std::string_view value);
bool IsLongitudeInJapanStrict(std::string_view value);
bool IsLatitudeInJapanStrict(std::string_view value);

// Records gathered per 施設情報 group, in document order.
struct TFaciltyJyoho {
  std::int32_t No = 0;
  std::string FaciName, FaciCode, Sokutikei;
};
struct TIdoKeido {
  std::int32_t No = 0;
  std::string Ido, Keido;  // latitude, longitude (DMS integer form)
};
struct THeiTyokuZahyo {
  std::int32_t No = 0;
  std::string KeiNo, XZahyo, YZahyo;
};
// One 施設情報 group with its two position records.
struct Facility {
  TFaciltyJyoho info;
  TIdoKeido idoKeido;
  THeiTyokuZahyo heiTyokuZahyo;
};

// Records gathered per 住所情報 group.
struct TAddressName {
  std::int32_t No = 0;
  std::string Name;
  bool Flg = false;
};
struct TAddress {
  std::int32_t No = 0;
  std::vector<std::string> Code;
  std::vector<TAddressName> Names;
};

// One row of the municipality boundary table: the edges in the DMS integer form of the
// management files, then the same box in the location map's notation (decimal degrees).
struct MunicipalityRecord {
  std::string code, name, west, east, north, south;
  std::string mapWest = {}, mapEast = {}, mapNorth = {}, mapSouth = {};
  std::size_t fieldCount = 0;  // fields on the line; the map needs all ten
};
using MunicipalityTable = std::vector<MunicipalityRecord>;

// Registry-system settings of Kankyo.ini (sections TECRIS and CORINS).
struct RegistrySettings {
  std::vector<std::string> versions;  // empty: every version accepted
  std::string date = "0";             // "0": not set
};

// Values the family's element checker saved in this call; all start empty.
struct IndexSavedValues {
  std::string west, east, north, south;  // last boundary edges of the walk
  std::string startDate;
  std::string editionTag;
  std::vector<Facility> facilities;
  std::size_t currentFacility = 0;
  std::vector<TAddress> addresses;
  std::size_t currentAddress = 0;
  MunicipalityRecord municipality;  // of the last 住所コード found in the table
};

// 1 when the current facility's latitude lies within the saved north-south edges, or
// when that cannot be checked (no latitude, no usable edges, an edge or the position not a
// number); 0 when it lies outside.
int IsFacilityLatitudeInBoundary(const IndexSavedValues& saved);
// The same for the longitude and the west-east edges.
int IsFacilityLongitudeInBoundary(const IndexSavedValues& saved);

// Marks (Flg) the 住所 of the current address group that the code designates; true when
// one was marked, or when the edition tag is older than R0203.
bool MatchAddressName(IndexSavedValues& saved, std::string_view code);
// 1 when the job's box overlaps the municipality's box or the test does not apply
// (older edition tag, code "99999", missing or unusable edges); 0 when they are apart.
int IsBoundaryInAddressArea(const IndexSavedValues& saved, std::string_view code);

// The municipality boundary table (CP932, header line, "[EOF]" ends it, comma-text rows);
// nullopt when the file cannot be read.
std::optional<MunicipalityTable> ReadMunicipalityTable(const std::filesystem::path& file);
MunicipalityTable ParseMunicipalityTable(const std::vector<std::string>& dataLines);
// The first five characters of a 住所コード (all of it when shorter): its municipality.
std::string_view MunicipalityKey(std::string_view addressCode);
// The first row whose code equals the first five characters of the 住所コード.
const MunicipalityRecord* FindMunicipality(const MunicipalityTable& table, std::string_view addressCode);

// Section VER (comma-text list, "0" = none) and DATE ("0" = none) of Kankyo.ini;
// a missing file, section or key gives the defaults.
RegistrySettings ReadRegistrySettings(const std::filesystem::path& kankyoIni, std::string_view section);
RegistrySettings ReadTecrisSettings(const std::filesystem::path& kankyoIni);
// True when the list is empty or holds the version exactly.
bool IsListedSystemVersion(const RegistrySettings& settings, std::string_view version);

}  // namespace varnel::runtime
