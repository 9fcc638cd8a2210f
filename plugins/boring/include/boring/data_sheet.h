#pragma once
// The test data sheets (BORING\TEST\<site>\TS….XML) that GRNDTST.XML declares, all in one
// call: each against the DTD of its test code (the program's copy, else, with a notice,
// the one beside the sheet on the medium), then its elements by section (title, graph,
// test information) with the rule tables of the section, the value rules of the test
// code, the special-tag conditions and the numbering of each graph's axes.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

std::int32_t ParseDataSheets(VarnelCall* call, const BoringTraits& traits);

// Sheets of the test code have a graph section and rule tables of their own.
bool IsGraphTestCode(const BoringTraits& traits, std::string_view code);

// The value rules of the graph and test sections; -1 passes (the title rules compare
// with the sheet's entry of GRNDTST.XML and belong to the check).
int CheckDataSheetGraphValue(std::string_view name, std::string_view value);
int CheckDataSheetValue(std::string_view testCode, std::string_view name, std::string_view value);

}  // namespace varnel::boring
