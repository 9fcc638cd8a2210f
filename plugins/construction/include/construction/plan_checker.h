#pragma once
// The plan checker: PLAN\PLAN.XML of a construction-works set (the construction plans and
// their original files) and, after the last medium, the original files in PLAN\ORG of
// the media.
#include <cstdint>
#include <string>
#include <string_view>

#include "construction/traits.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

namespace varnel::construction {

inline constexpr std::string_view kPlanXml = "PLAN\\PLAN.XML";
inline constexpr std::string_view kPlanOrgFile = shared::work::kPlanOrgFile;
inline constexpr std::string_view kSirialPlanFile = shared::work::kSirialPlanFile;

inline constexpr int kPlanFileNameForm = 100;
inline constexpr int kPlanFileNameRepeated = 110;
inline constexpr int kPlanFileMissing = 120;
inline constexpr int kPlanSerialRepeated = 130;
inline constexpr int kPlanSerialLeadingZero = 140;

// The parse export; the status comes back in the call.
std::int32_t ParsePlan(VarnelCall* call, const ConstructionTraits& traits);
// The existence export over PlanOrgFile.BIN; the folder list of PLAN\ORG in slot 0.
std::int32_t CheckPlanFilesExist(VarnelCall* call, const ConstructionTraits& traits);

// The naming edition for a 適用要領基準 value; empty when the plug-in has none for it.
std::string PlanNamingEdition(const ConstructionTraits& traits, std::string_view guideline);
// "PLA" + serial + "_" + serial, then the file-name form of the naming edition.
bool IsPlanFileName(const ConstructionTraits& traits, std::string_view namingEdition, std::string_view name);

}  // namespace varnel::construction
