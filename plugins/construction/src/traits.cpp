#include "construction/traits.h"

#include "shared/edition_guidelines.h"

namespace varnel::construction {
namespace {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

// 土木201603-01 and 土木201903-01: FenraC's folder documents, FenraB's and FenraC's registers.
constexpr auto kGuidelinesTo201903 = shared::GuidelineEditions({"土木201603-01", "土木201903-01"});

}  // namespace

const ConstructionTraits kFenraA{"FenraA", "H2005", PolicyOf(RuntimeEdition::H2005), {}};
// FenraB allows long extensions for the newer naming editions.
const ConstructionTraits kFenraB{"FenraB", "H2209",
                                 runtime::WithShortNameExtMax(PolicyOf(RuntimeEdition::H2209), 55),
                                 runtime::kH2209GuidelineEditions};
const ConstructionTraits kFenraC{"FenraC", "H3103", PolicyOf(RuntimeEdition::H3103), kGuidelinesTo201903};
const ConstructionTraits kFenraD{"FenraD", "R0203", PolicyOf(RuntimeEdition::R0203), {}};

namespace {

constexpr std::string_view kRegisterNewRulesBC[] = {"H2803", "H3103"};
constexpr std::string_view kRegisterNewRulesD[] = {"H2803", "H3103", "R0203", "R0303", "R0403", "R0503", "R0802"};

}  // namespace

// FenraB and FenraC know the guidelines up to 土木201903-01 for their register, FenraD all.
const registers::RegisterTraits kRegisterFenraB{"FenraB", kFenraB.policy, "INDEX_C.XML", kGuidelinesTo201903,
                                                kRegisterNewRulesBC, {}, false, false};
const registers::RegisterTraits kRegisterFenraC{"FenraC", kFenraC.policy, "INDEX_C.XML", kGuidelinesTo201903,
                                                kRegisterNewRulesBC, {}, false, false};
const registers::RegisterTraits kRegisterFenraD{"FenraD", kFenraD.policy, "INDEX_C.XML",
                                                runtime::kH2209GuidelineEditions, kRegisterNewRulesD, "C",
                                                false, true};

}  // namespace varnel::construction
