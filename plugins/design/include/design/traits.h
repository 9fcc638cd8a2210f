#pragma once
// What differs between the design-work plug-ins MaltoA to MaltoD: the runtime edition
// compiled in and the variants of the design walk (names and values through CP932, the
// held-back empty 測地系, the parent element name).
#include <string_view>

#include "register/register_checker.h"
#include "runtime/dispatch.h"
#include "runtime/edition.h"

namespace varnel::design {

struct DesignTraits {
  std::string_view plugin;   // "MaltoB"
  std::string_view edition;  // "H3103"
  runtime::RuntimePolicy policy;
  runtime::DesignPlugin walk = runtime::DesignPlugin::MaltoA;  // variant of runtime::DesignWalkOptions
};

extern const DesignTraits kMaltoA;  // H2005
extern const DesignTraits kMaltoB;  // H3103
extern const DesignTraits kMaltoC;  // R0203
extern const DesignTraits kMaltoD;  // R0403

// The register checker of MaltoC and MaltoD (MaltoA and MaltoB have none).
extern const registers::RegisterTraits kRegisterMaltoC;
extern const registers::RegisterTraits kRegisterMaltoD;

}  // namespace varnel::design
