#include "construction/traits.h"

namespace varnel::construction {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

const ConstructionTraits kFenraA{"FenraA", "H2005", PolicyOf(RuntimeEdition::H2005)};
// FenraB allows long extensions for the newer naming editions.
const ConstructionTraits kFenraB{"FenraB", "H2209", runtime::WithShortNameExtMax(PolicyOf(RuntimeEdition::H2209), 55)};
const ConstructionTraits kFenraC{"FenraC", "H3103", PolicyOf(RuntimeEdition::H3103)};
const ConstructionTraits kFenraD{"FenraD", "R0203", PolicyOf(RuntimeEdition::R0203)};

// The register checker of FenraB to FenraD; the index editions name which of them name the
// register's files by the guideline.
const registers::RegisterTraits kRegisterFenraB{"FenraB", kFenraB.edition, kFenraB.policy, "INDEX_C.XML", {}, false,
                                                false};
const registers::RegisterTraits kRegisterFenraC{"FenraC", kFenraC.edition, kFenraC.policy, "INDEX_C.XML", {}, false,
                                                false};
const registers::RegisterTraits kRegisterFenraD{"FenraD", kFenraD.edition, kFenraD.policy, "INDEX_C.XML", "C", false,
                                                true};

}  // namespace varnel::construction
