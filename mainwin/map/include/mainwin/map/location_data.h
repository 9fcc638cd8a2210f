#pragma once
// What the location map shows of the management file: the job's title and area, the
// standard, the facilities and the municipalities of its address codes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::mainwin::map {

// One 施設情報 group.
struct TFacilty {
  std::string Code;       // 施設コード
  std::string Name;       // 施設名称
  std::string Sokutikei;  // 測地系
  std::string Ido;        // 施設情報緯度
  std::string Keido;      // 施設情報経度
  std::string KeiNo;      // 施設情報平面直角座標系番号
  std::string XZahyo;     // 施設情報平面直角座標X座標
  std::string YZahyo;     // 施設情報平面直角座標Y座標
};

// One municipality: the 住所コード values that share its first five characters (joined by
// one blank) and its box from the municipality table, empty when the table has no usable row.
struct TAddressCode {
  std::string Code;
  std::string sw1, se1, sn1, ss1;  // DMS notation of the management files
  std::string sw2, se2, sn2, ss2;  // the map page's notation
};

struct LocationData {
  std::string LocTitle;
  std::string LocWest, LocEast, LocNorth, LocSouth;
  std::string LocStandard;
  std::vector<TFacilty> FaciltyTbl;
  std::vector<TAddressCode> AddressCodeTbl;  // in order of collection
};

// Reads the work copy of the management file (kind "C" or "D"); the municipality table is
// read only when an address code needs it. Nullopt with a Japanese message when the file is
// missing or not well-formed, or the table cannot be read.
std::optional<LocationData> ReadLocationData(const std::filesystem::path& managementFile, std::string_view checkKind,
                                             const std::filesystem::path& municipalityTable, std::string* error);

}  // namespace varnel::mainwin::map
