#pragma once
// How the edition tables of a program folder become the registry: the file names, and the
// CORV naming table of an index edition the tables have no row for.
#include <string_view>

namespace varnel::shared {

inline constexpr std::string_view kFeaturesTable = "EditionFeatures.CSV";
inline constexpr std::string_view kGuidelinesTable = "EditionGuidelines.CSV";
inline constexpr std::string_view kKanriTable = "XMLKanriList.CSV";
inline constexpr std::string_view kDefaultCorvNamingTable = "CORV_命名規則R0303.csv";

}  // namespace varnel::shared
