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

}  // namespace varnel::design
