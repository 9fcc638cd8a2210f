#include "design/traits.h"

#include "shared/edition_guidelines.h"

namespace varnel::design {

using runtime::DesignPlugin;
using runtime::PolicyOf;
using runtime::RuntimeEdition;

// MaltoD carries the R0203 runtime (rule tables named by the kind letter).
const DesignTraits kMaltoA{"MaltoA", "H2005", PolicyOf(RuntimeEdition::H2005), DesignPlugin::MaltoA};
const DesignTraits kMaltoB{"MaltoB", "H3103", PolicyOf(RuntimeEdition::H3103), DesignPlugin::MaltoB};
const DesignTraits kMaltoC{"MaltoC", "R0203", PolicyOf(RuntimeEdition::R0203), DesignPlugin::MaltoC};
const DesignTraits kMaltoD{"MaltoD", "R0403", PolicyOf(RuntimeEdition::R0203), DesignPlugin::MaltoD};

namespace {

// 適用要領基準 of INDEX_D.XML -> the naming edition of the register's file names.
constexpr auto kRegisterNaming =
    shared::GuidelineEditions({"土木202003-01", "土木202203-01", "土木202303-01", "土木202403-01", "土木202602-01"});
// MaltoC reports a newer naming edition's failure as the old rule's.
constexpr std::string_view kRegisterNewRulesC[] = {"H2803", "H3103", "R0203"};
constexpr std::string_view kRegisterNewRulesD[] = {"H2803", "H3103", "R0203", "R0403", "R0503", "R0603", "R0802"};

}  // namespace

const registers::RegisterTraits kRegisterMaltoC{"MaltoC", kMaltoC.policy, "INDEX_D.XML", kRegisterNaming,
                                                kRegisterNewRulesC, {}, true, false};
const registers::RegisterTraits kRegisterMaltoD{"MaltoD", kMaltoD.policy, "INDEX_D.XML", kRegisterNaming,
                                                kRegisterNewRulesD, {}, true, false};

}  // namespace varnel::design
