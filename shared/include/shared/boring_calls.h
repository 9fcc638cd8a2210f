#pragma once
// The eleven exports of the boring plug-ins (OrtaA, OrtaB), one typed declaration each,
// shared by the main program's call wrappers and the plug-ins. The exports take
// different slots in different orders; a declaration pairs the export's name with the
// record of its arguments, which the host packs into the one VarnelCall of the ABI and
// the plug-in unpacks from it, so no export can be called with another's slots.
#include <array>
#include <string>
#include <string_view>

#include "shared/plugin_abi.h"
#include "shared/plugin_call.h"

namespace varnel::shared::boring {

// MSXMLParsingBoring, …Grndtst, …Corepic, …Othrfls: (status, kind, file, medium,
// limit, count, extra). The main program always passes the kind "C" and no extra.
struct ParseArgs {
  std::string kind;
  std::string fileName;  // "BORING\BORING.XML" …
  int mediaNo = 0;
  std::string extra;
};
// FileExistsCheckBoring: the lists of BORING\DATA, BORING\LOG and BORING\DRA; the three
// others take one list. Then the number of media, limit, count.
struct ExistsArgs {
  std::array<std::string, 3> lists;
  int mediaCount = 0;
};
// MSXMLParsingBoringStlist: (status, kind, limit, count).
struct StlistArgs {
  std::string kind;
};
// MSXMLParsingDataSheet: (status, limit, count, medium).
struct DataSheetArgs {
  int mediaNo = 0;
};
// MSXMLParsingBed: (status, limit, count, edition); the edition text is not passed back.
struct BedArgs {
  std::string editionTag;  // "H2012" or "H2810"
};

template <class Args>
struct Export {
  std::string_view name;
};

inline constexpr Export<ParseArgs> kParseBoring{"MSXMLParsingBoring"};
inline constexpr Export<ParseArgs> kParseGrndtst{"MSXMLParsingBoringGrndtst"};
inline constexpr Export<ParseArgs> kParseCorepic{"MSXMLParsingBoringCorepic"};
inline constexpr Export<ParseArgs> kParseOthrfls{"MSXMLParsingBoringOthrfls"};
inline constexpr Export<ExistsArgs> kExistsBoring{"FileExistsCheckBoring"};
inline constexpr Export<ExistsArgs> kExistsGrndtst{"FileExistsCheckBoringGrndtst"};
inline constexpr Export<ExistsArgs> kExistsCorepic{"FileExistsCheckBoringCorepic"};
inline constexpr Export<ExistsArgs> kExistsOthrfls{"FileExistsCheckBoringOthrfls"};
inline constexpr Export<StlistArgs> kParseStlist{"MSXMLParsingBoringStlist"};
inline constexpr Export<DataSheetArgs> kParseDataSheet{"MSXMLParsingDataSheet"};
inline constexpr Export<BedArgs> kParseBed{"MSXMLParsingBed"};

inline constexpr std::string_view kExportNames[] = {
    kParseBoring.name,   kParseGrndtst.name,  kParseCorepic.name,  kParseOthrfls.name,
    kExistsBoring.name,  kExistsGrndtst.name, kExistsCorepic.name, kExistsOthrfls.name,
    kParseStlist.name,   kParseDataSheet.name, kParseBed.name,
};

// Host side: the slots of the call (the counters are the caller's).
void Pack(const ParseArgs& a, CallSlots& slots);
void Pack(const ExistsArgs& a, CallSlots& slots);
void Pack(const StlistArgs& a, CallSlots& slots);
void Pack(const DataSheetArgs& a, CallSlots& slots);
void Pack(const BedArgs& a, CallSlots& slots);

// Plug-in side.
template <class Args>
Args Unpack(const VarnelCall& call);
template <>
ParseArgs Unpack<ParseArgs>(const VarnelCall& call);
template <>
ExistsArgs Unpack<ExistsArgs>(const VarnelCall& call);
template <>
StlistArgs Unpack<StlistArgs>(const VarnelCall& call);
template <>
DataSheetArgs Unpack<DataSheetArgs>(const VarnelCall& call);
template <>
BedArgs Unpack<BedArgs>(const VarnelCall& call);

}  // namespace varnel::shared::boring
