#pragma once
// Process-local atom table with the semantics of the Windows local atom functions.
// Names compare without regard to ASCII letter case; each AddAtom of an existing
// name raises its reference count, each DeleteAtom lowers it.
#include <cstdint>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

using Atom = std::uint16_t;  // 0 = no atom

VARNEL_PLATFORM_API Atom AddAtom(std::string_view name);
VARNEL_PLATFORM_API Atom FindAtom(std::string_view name);
// Returns 0 on success, the atom itself when it was unknown (as the Windows call).
VARNEL_PLATFORM_API Atom DeleteAtom(Atom atom);

// The cancel signal of a check run.
inline constexpr std::string_view kStopAtomName = "stop";
// Adds the stop atom once: a second reference would outlive the plug-in that consumes it.
VARNEL_PLATFORM_API void RaiseStopAtom();
// Deletes the stop atom with every reference it has.
VARNEL_PLATFORM_API void ClearStopAtom();

}  // namespace varnel::platform
