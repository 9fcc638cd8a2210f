#pragma once
// What differs between the survey plug-ins TriskA (H2012), TriskB (R0303), TriskC (R0603)
// and TriskD (R0712). All four carry the H2005 runtime; the tables of the rules branch on
// the plug-in.
#include <string_view>

#include "runtime/edition.h"

namespace varnel::survey {

enum class Trisk { A, B, C, D };

struct SurveyTraits {
  std::string_view plugin;   // "TriskD"
  std::string_view edition;  // "R0712"
  Trisk trisk;
  runtime::RuntimePolicy policy;
};

extern const SurveyTraits kTriskA;
extern const SurveyTraits kTriskB;
extern const SurveyTraits kTriskC;
extern const SurveyTraits kTriskD;

// 三次元点群測量 (folder SGTN, sub-document SURV_SGT.XML) came with R0303.
inline bool KnowsPointClouds(const SurveyTraits& t) { return t.trisk != Trisk::A; }

}  // namespace varnel::survey
