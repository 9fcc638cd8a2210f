#pragma once
// The open-report checker (MaltoD): OPENREP\OPENREP.XML of a design-work set, the
// deliverables prepared for publication (each a PDF directly in OPENREP), and after the
// last medium the medium and size of each listed file.
#include <cstdint>
#include <string_view>

#include "design/traits.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

namespace varnel::design {

inline constexpr std::string_view kOpenRepXml = "OPENREP\\OPENREP.XML";

inline constexpr int kOpenRepNameForm = 100;
inline constexpr int kOpenRepNameRepeated = 110;
inline constexpr int kOpenRepFileMissing = 120;

// The parse export; the status comes back in the call.
std::int32_t ParseOpenRep(VarnelCall* call, const DesignTraits& traits);
// The existence export over OpRepFile.BIN; the folder list of OPENREP with sizes in slot 0.
std::int32_t CheckOpenRepFilesExist(VarnelCall* call, const DesignTraits& traits);

// "OPREP" + two of 0-9/A-Z + ".PDF", case-sensitive.
bool IsOpRepFileName(std::string_view name);

}  // namespace varnel::design
