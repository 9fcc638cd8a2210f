/*
 * Looks for the address name that fits the job's municipality and marks it through Flg in the
 * saved values.
 */
#include "runtime/index_validators.h"
#include "shared/edition.h"

namespace varnel::runtime {

bool MatchAddressName(IndexSavedValues& saved, std::string_view code) {
  if (shared::EditionBefore(saved.editionTag, "R0203")) return true;
  // With no current address there is no name to mark, so the match fails.
  if (saved.currentAddress >= saved.addresses.size()) return false;
  auto& names = saved.addresses[saved.currentAddress].Names;
  // This code asks for no particular municipality: the first non-empty name is marked.
  if (code == "99999") {
    for (auto& n : names) {
      if (!n.Name.empty()) {
        n.Flg = true;
        return true;
      }
    }
    return false;
  }
  const std::string& municipality = saved.municipality.name;
  // The first qualifying name wins, even when only "管内" qualifies it.
  for (auto& n : names) {
    // An empty municipality must be excluded, because find would report it in every name.
    const bool holdsName = !municipality.empty() && n.Name.find(municipality) != std::string::npos;
    if (holdsName || n.Name.find("管内") != std::string::npos) {
      n.Flg = true;
      return true;
    }
  }
  return false;
}

}  // namespace varnel::runtime
