#include "construction/traits.h"

#include "construction/finding_codes.h"
#include "index_common/finding_codes.h"
#include "register/finding_codes.h"

namespace varnel::construction {

using runtime::PolicyOf;
using runtime::RuntimeEdition;
using runtime::WithCodes;

// What FenraA to FenraD raise: their own findings, the index-file checks' and the register's.
const runtime::DeclaredCodes kConstructionCodes{FindingCodes(), indexfile::FindingCodes(), registers::FindingCodes()};

const ConstructionTraits kFenraA{"FenraA", "H2005", WithCodes(PolicyOf(RuntimeEdition::H2005), kConstructionCodes)};
// FenraB allows long extensions for the newer naming editions.
const ConstructionTraits kFenraB{"FenraB", "H2209",
                                 runtime::WithShortNameExtMax(WithCodes(PolicyOf(RuntimeEdition::H2209), kConstructionCodes), 55)};
const ConstructionTraits kFenraC{"FenraC", "H3103", WithCodes(PolicyOf(RuntimeEdition::H3103), kConstructionCodes)};
const ConstructionTraits kFenraD{"FenraD", "R0203", WithCodes(PolicyOf(RuntimeEdition::R0203), kConstructionCodes)};

// The register checker of FenraB to FenraD; the index editions name which of them name the
// register's files by the guideline.
const registers::RegisterTraits kRegisterFenraB{"FenraB", kFenraB.edition, kFenraB.policy, "INDEX_C.XML", {}, false,
                                                false};
const registers::RegisterTraits kRegisterFenraC{"FenraC", kFenraC.edition, kFenraC.policy, "INDEX_C.XML", {}, false,
                                                false};
const registers::RegisterTraits kRegisterFenraD{"FenraD", kFenraD.edition, kFenraD.policy, "INDEX_C.XML", "C", false,
                                                true};

}  // namespace varnel::construction
