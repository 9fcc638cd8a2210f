/*
 * Flattens the compile-time set of record layouts into one array of uniform entries, handed out
 * whole or searched by exact name; an unknown name gives null.
 */
#include "shared/record_layouts.h"

namespace varnel::shared {
namespace {

constexpr auto kLayouts = std::apply(
    [](const auto&... layout) {
      return std::array<LayoutFields, sizeof...(layout)>{LayoutFields{layout.name, layout.size, layout.places}...};
    },
    kRecordLayouts);

}  // namespace

std::span<const LayoutFields> KnownLayouts() { return kLayouts; }

const LayoutFields* FindLayout(std::string_view name) {
  for (const LayoutFields& layout : kLayouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

}  // namespace varnel::shared
