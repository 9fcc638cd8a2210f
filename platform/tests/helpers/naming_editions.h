#pragma once
// The naming editions the index editions give a plug-in by their guidelines, held to what the
// plug-in always named: each of those pairs is named still, and a pair beyond them is that of
// an edition added since, like an edition that names for the plug-in too.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/edition_registry.h"

namespace varnel {

using GuidelinePairs = std::vector<std::pair<std::string, std::string>>;

// Every guideline of the kind's index editions that gives the plug-in a naming edition.
inline GuidelinePairs NamedBy(std::string_view kind, shared::Feature feature, std::string_view plugin) {
  GuidelinePairs named;
  const std::string index = "INDEX_" + std::string(kind) + ".XML";
  for (const shared::ManagementFile& file : shared::Editions().Files()) {
    if (file.xmlPath != index) continue;
    for (const shared::EditionRow& row : file.editions) {
      const std::string edition = shared::NamingEditionOf(kind, row.guideline, feature, plugin);
      if (!edition.empty()) named.emplace_back(row.guideline, edition);
    }
  }
  return named;
}

// What is wrong with the named pairs against those always named; empty when nothing.
inline std::string NamingFault(std::string_view kind, const GuidelinePairs& named, const GuidelinePairs& always) {
  const auto has = [](const GuidelinePairs& pairs, const std::pair<std::string, std::string>& pair) {
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
  };
  std::string fault;
  for (const auto& pair : always) {
    if (!has(named, pair)) fault += " missing " + pair.first + "=" + pair.second + ";";
  }
  for (const auto& pair : named) {
    if (has(always, pair)) continue;
    const shared::EditionRow* row = shared::Editions().FindIndexByGuideline(kind, pair.first);
    const shared::EditionRow* like = row ? shared::Editions().FindIndex(kind, row->like) : nullptr;
    const bool likeNames = like != nullptr && std::any_of(named.begin(), named.end(), [&](const auto& p) {
      return p.first == like->guideline && p.second == like->edition;
    });
    // An added edition names itself, as the one it copies does.
    if (!likeNames || pair.second != row->edition) fault += " more " + pair.first + "=" + pair.second + ";";
  }
  return fault;
}

}  // namespace varnel
