#pragma once
// The ids of the engine's own findings, one per row of the findings catalogue
// (CheckFile\Findings.CSV) that the engine raises; their texts are the catalogue's.
#include <string_view>

namespace varnel::engine::ids {

#define VARNEL_FINDING(name, id) inline constexpr std::string_view name = id;
#include "engine/finding_ids.def"
#undef VARNEL_FINDING

// Every id of the engine, which a program finds in its catalogue when it starts.
inline constexpr std::string_view kAll[] = {
#define VARNEL_FINDING(name, id) id,
#include "engine/finding_ids.def"
#undef VARNEL_FINDING
};

}  // namespace varnel::engine::ids
