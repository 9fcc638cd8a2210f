/*
 * Finds the naming edition that a guideline text stands for and judges plan file names by it. An
 * empty edition means the short limit of 12 characters, any other one 64.
 */
#include "construction/plan_checker.h"
#include "platform/cp932.h"
#include "runtime/value_rules.h"
#include "shared/edition_registry.h"

namespace varnel::construction {

std::string PlanNamingEdition(const ConstructionTraits& traits, std::string_view guideline) {
  return shared::NamingEditionOf("C", guideline, shared::Feature::DocumentNamesBy, traits.edition);
}

// PLA01_02.PDF has exactly 12 characters and so fits either limit: "01" and "02" are the serial
// parts, with the underscore at index 5.
bool IsPlanFileName(const ConstructionTraits& traits, std::string_view namingEdition, std::string_view name) {
  const std::size_t maxLength = namingEdition.empty() ? 12 : 64;
  if (platform::Utf16Length(name) > maxLength) return false;
  // The fixed part is ASCII: a byte that is not fails these tests by itself.
  if (name.size() < 8 || name.substr(0, 3) != "PLA") return false;
  if (!runtime::IsSerialNo2(name.substr(3, 2)) || name[5] != '_' || !runtime::IsSerialNo2(name.substr(6, 2)))
    return false;
  return runtime::IsFileNameForEdition(traits.policy, name, namingEdition);
}

}  // namespace varnel::construction
