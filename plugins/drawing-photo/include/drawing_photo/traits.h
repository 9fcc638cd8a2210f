#pragma once
// The runtime each plug-in of the family carries: PlenzA judges its 12-character drawing
// names with extensions of at most 3 characters; LumaA has the full-width kind 7. Both
// raise the family's findings (drawing_photo/finding_codes.h).
#include "runtime/edition.h"
#include "runtime/finding_codes.h"

namespace varnel::drawing_photo {

extern const runtime::DeclaredCodes kDrawingPhotoCodes;

inline constexpr runtime::RuntimePolicy kPlenzAPolicy = runtime::WithShortNameExtMax(
    runtime::WithCodes(runtime::PolicyOf(runtime::RuntimeEdition::H2005), kDrawingPhotoCodes), 3);
inline constexpr runtime::RuntimePolicy kLumaAPolicy =
    runtime::WithKind7(runtime::WithCodes(runtime::PolicyOf(runtime::RuntimeEdition::H2005), kDrawingPhotoCodes));

}  // namespace varnel::drawing_photo
