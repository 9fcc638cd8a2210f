#include "design/traits.h"

#include "design/finding_codes.h"
#include "index_common/finding_codes.h"
#include "register/finding_codes.h"

namespace varnel::design {

using runtime::DesignPlugin;
using runtime::PolicyOf;
using runtime::RuntimeEdition;
using runtime::WithCodes;

// What MaltoA to MaltoD raise: their own findings, the index-file checks' and the register's.
const runtime::DeclaredCodes kDesignCodes{FindingCodes(), indexfile::FindingCodes(), registers::FindingCodes()};

// MaltoD carries the R0203 runtime (rule tables named by the kind letter).
const DesignTraits kMaltoA{"MaltoA", "H2005", WithCodes(PolicyOf(RuntimeEdition::H2005), kDesignCodes), DesignPlugin::MaltoA};
const DesignTraits kMaltoB{"MaltoB", "H3103", WithCodes(PolicyOf(RuntimeEdition::H3103), kDesignCodes), DesignPlugin::MaltoB};
const DesignTraits kMaltoC{"MaltoC", "R0203", WithCodes(PolicyOf(RuntimeEdition::R0203), kDesignCodes), DesignPlugin::MaltoC};
const DesignTraits kMaltoD{"MaltoD", "R0403", WithCodes(PolicyOf(RuntimeEdition::R0203), kDesignCodes), DesignPlugin::MaltoD};

// The register checker of MaltoC and MaltoD; the index editions name which of them name the
// register's files by the guideline, and which tell a name by the newer rule's finding.
const registers::RegisterTraits kRegisterMaltoC{"MaltoC", kMaltoC.edition, kMaltoC.policy, "INDEX_D.XML", {}, true,
                                                false};
const registers::RegisterTraits kRegisterMaltoD{"MaltoD", kMaltoD.edition, kMaltoD.policy, "INDEX_D.XML", {}, true,
                                                false};

}  // namespace varnel::design
