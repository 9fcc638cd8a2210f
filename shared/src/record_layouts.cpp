#include "shared/record_layouts.h"

namespace varnel::shared {
namespace {

constexpr auto kLayouts = std::apply(
    [](const auto&... layout) {
      return std::array<LayoutSpec, sizeof...(layout)>{LayoutSpec{layout.name, layout.size, layout.specs}...};
    },
    kRecordLayouts);

}  // namespace

std::span<const LayoutSpec> KnownLayouts() { return kLayouts; }

const LayoutSpec* FindLayout(std::string_view name) {
  for (const LayoutSpec& layout : kLayouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

}  // namespace varnel::shared
