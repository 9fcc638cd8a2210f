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
