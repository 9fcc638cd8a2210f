#include "construction/traits.h"

namespace varnel::construction {
namespace {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

constexpr GuidelineEdition kFenraCPlanNaming[] = {
    {"土木201603-01", "H2803"},
    {"土木201903-01", "H3103"},
};

}  // namespace

const ConstructionTraits kFenraA{"FenraA", "H2005", PolicyOf(RuntimeEdition::H2005), {}};
// FenraB allows long extensions for the newer naming editions.
const ConstructionTraits kFenraB{"FenraB", "H2209",
                                 runtime::WithShortNameExtMax(PolicyOf(RuntimeEdition::H2209), 55),
                                 runtime::kH2209GuidelineEditions};
const ConstructionTraits kFenraC{"FenraC", "H3103", PolicyOf(RuntimeEdition::H3103), kFenraCPlanNaming};
const ConstructionTraits kFenraD{"FenraD", "R0203", PolicyOf(RuntimeEdition::R0203), {}};

}  // namespace varnel::construction
