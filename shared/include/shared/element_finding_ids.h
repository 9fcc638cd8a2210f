#pragma once
// The ids of the element findings of the checkers' generic codes.
#include <string_view>

namespace varnel::shared::element_ids {

#define VARNEL_FINDING(name, id) inline constexpr std::string_view name = id;
#include "shared/element_finding_ids.def"
#undef VARNEL_FINDING

// The character kind findings, kind n at n - 1.
inline constexpr std::string_view kKinds[] = {kKind1, kKind2, kKind3, kKind4, kKind5,
                                              kKind6, kKind7, kKind8, kKind9, kKind10};

}  // namespace varnel::shared::element_ids
