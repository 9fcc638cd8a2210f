/*
 * Defines the traits of the four survey plug-ins, which share one H2005 policy extended with the
 * survey finding codes.
 */
#include "survey/traits.h"

#include "survey/finding_codes.h"

namespace varnel::survey {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

// Must stay above the traits: their initializers read it, and definitions in one file initialize
// in order.
const runtime::DeclaredCodes kSurveyCodes{FindingCodes()};

const SurveyTraits kTriskA{"TriskA", "H2012", Trisk::A, runtime::WithCodes(PolicyOf(RuntimeEdition::H2005), kSurveyCodes)};
const SurveyTraits kTriskB{"TriskB", "R0303", Trisk::B, runtime::WithCodes(PolicyOf(RuntimeEdition::H2005), kSurveyCodes)};
const SurveyTraits kTriskC{"TriskC", "R0603", Trisk::C, runtime::WithCodes(PolicyOf(RuntimeEdition::H2005), kSurveyCodes)};
const SurveyTraits kTriskD{"TriskD", "R0712", Trisk::D, runtime::WithCodes(PolicyOf(RuntimeEdition::H2005), kSurveyCodes)};

}  // namespace varnel::survey
