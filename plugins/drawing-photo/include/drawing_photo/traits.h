#pragma once
// The runtime each plug-in of the family carries: PlenzA judges its 12-character drawing
// names with extensions of at most 3 characters; LumaA has the full-width kind 7.
#include "runtime/edition.h"

namespace varnel::drawing_photo {

inline constexpr runtime::RuntimePolicy kPlenzAPolicy =
    runtime::WithShortNameExtMax(runtime::PolicyOf(runtime::RuntimeEdition::H2005), 3);
inline constexpr runtime::RuntimePolicy kLumaAPolicy = runtime::WithKind7(runtime::PolicyOf(runtime::RuntimeEdition::H2005));

}  // namespace varnel::drawing_photo
