#include "survey/traits.h"

namespace varnel::survey {

using runtime::PolicyOf;
using runtime::RuntimeEdition;

const SurveyTraits kTriskA{"TriskA", "H2012", Trisk::A, PolicyOf(RuntimeEdition::H2005)};
const SurveyTraits kTriskB{"TriskB", "R0303", Trisk::B, PolicyOf(RuntimeEdition::H2005)};
const SurveyTraits kTriskC{"TriskC", "R0603", Trisk::C, PolicyOf(RuntimeEdition::H2005)};
const SurveyTraits kTriskD{"TriskD", "R0712", Trisk::D, PolicyOf(RuntimeEdition::H2005)};

}  // namespace varnel::survey
