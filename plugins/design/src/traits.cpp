#include "design/traits.h"

namespace varnel::design {

using runtime::DesignPlugin;
using runtime::PolicyOf;
using runtime::RuntimeEdition;

// MaltoD carries the R0203 runtime (rule tables named by the kind letter).
const DesignTraits kMaltoA{"MaltoA", "H2005", PolicyOf(RuntimeEdition::H2005), DesignPlugin::MaltoA};
const DesignTraits kMaltoB{"MaltoB", "H3103", PolicyOf(RuntimeEdition::H3103), DesignPlugin::MaltoB};
const DesignTraits kMaltoC{"MaltoC", "R0203", PolicyOf(RuntimeEdition::R0203), DesignPlugin::MaltoC};
const DesignTraits kMaltoD{"MaltoD", "R0403", PolicyOf(RuntimeEdition::R0203), DesignPlugin::MaltoD};

// The register checker of MaltoC and MaltoD; the index editions name which of them name the
// register's files by the guideline, and which tell a name by the newer rule's finding.
const registers::RegisterTraits kRegisterMaltoC{"MaltoC", kMaltoC.edition, kMaltoC.policy, "INDEX_D.XML", {}, true,
                                                false};
const registers::RegisterTraits kRegisterMaltoD{"MaltoD", kMaltoD.edition, kMaltoD.policy, "INDEX_D.XML", {}, true,
                                                false};

}  // namespace varnel::design
