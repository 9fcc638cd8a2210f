#pragma once
// What differs between the construction-works plug-ins FenraA to FenraD: the runtime
// edition compiled in. Which of them name the plan, other-documents and meeting files by the
// guideline of INDEX_C.XML the index editions say (document-names-by). The family's sources
// are the same in each plug-in; each plug-in passes its own traits value.
#include <string_view>

#include "frame/checker_exports.h"
#include "register/register_checker.h"
#include "runtime/edition.h"

namespace varnel::construction {

struct ConstructionTraits {
  std::string_view plugin;   // "FenraB"
  std::string_view edition;  // "H2209"
  runtime::RuntimePolicy policy;
};

extern const ConstructionTraits kFenraA;  // H2005
extern const ConstructionTraits kFenraB;  // H2209
extern const ConstructionTraits kFenraC;  // H3103
extern const ConstructionTraits kFenraD;  // R0203

// The register checker of FenraB to FenraD (FenraA has none).
extern const registers::RegisterTraits kRegisterFenraB;
extern const registers::RegisterTraits kRegisterFenraC;
extern const registers::RegisterTraits kRegisterFenraD;

}  // namespace varnel::construction
