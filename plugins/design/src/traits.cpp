#include "design/traits.h"

namespace varnel::design {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

// MaltoD carries the R0203 runtime (rule tables named by the kind letter).
const DesignTraits kMaltoA{"MaltoA", "H2005", PolicyOf(RuntimeEdition::H2005), false, false};
const DesignTraits kMaltoB{"MaltoB", "H3103", PolicyOf(RuntimeEdition::H3103), true, false};
const DesignTraits kMaltoC{"MaltoC", "R0203", PolicyOf(RuntimeEdition::R0203), true, false};
const DesignTraits kMaltoD{"MaltoD", "R0403", PolicyOf(RuntimeEdition::R0203), false, true};

runtime::WalkOptions DesignWalkOptions(const DesignTraits& traits) {
  runtime::WalkOptions options;
  options.throughCp932 = true;
  options.holdEmptyGeodetic = traits.holdEmptyGeodetic;
  options.passParentName = traits.passParentName;
  return options;
}

}  // namespace varnel::design
