#pragma once
// How the edition tables of a program folder become the registry: the file names, the
// CORV naming table of an index edition the tables have no row for, and the walk of an
// edition list.
#include <string_view>

namespace varnel::shared {

inline constexpr std::string_view kFeaturesTable = "EditionFeatures.CSV";
inline constexpr std::string_view kGuidelinesTable = "EditionGuidelines.CSV";
inline constexpr std::string_view kKanriTable = "XMLKanriList.CSV";
inline constexpr std::string_view kDefaultCorvNamingTable = "CORV_命名規則R0303.csv";

// Calls f on each edition of a list joined by "/" ("H2012/H2810"), an empty one between two
// slashes or after the last too; false as soon as f is. An empty list has none.
template <class F>
bool EachListedEdition(std::string_view list, F f) {
  if (list.empty()) return true;
  while (true) {
    const auto slash = list.find('/');
    if (!f(list.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    list.remove_prefix(slash + 1);
  }
}

}  // namespace varnel::shared
