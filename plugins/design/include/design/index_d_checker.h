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
