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

// The file key of the data sheets TSnnnmmm.XML and their codes.
inline constexpr std::string_view kSheetXml = "TSnnnmmm.XML";
inline constexpr int kSheetTitleDiffers = 100;
inline constexpr int kSheetAccuracy = 120;
inline constexpr int kSheetSampleSerial = 140;
inline constexpr int kSheetPositionMethod = 380;
inline constexpr int kSheetAxisNumber = 210;
inline constexpr int kSheetAxisReference = 220;
// The value classes of the graph and test-code rules.
inline constexpr int kSheetScaleKind = 110;
inline constexpr int kSheetZeroOne = 130;  // 試料採取情報, グラフの向き
inline constexpr int kSheetWhole = 150;
inline constexpr int kSheetOneTwo = 160;
inline constexpr int kSheetFileNameForm = 170;  // image and sketch file names
inline constexpr int kSheetLineKind = 180;
inline constexpr int kSheetPointStyle = 200;
inline constexpr int kSheetSwitch = 230;
inline constexpr int kSheetAngle = 240;
inline constexpr int kSheetScaleChoice = 250;
inline constexpr int kSheetXyPair = 270;
inline constexpr int kSheetOneToFour = 340;
inline constexpr int kSheetOneToFive = 350;
inline constexpr int kSheetOneToThree = 360;
inline constexpr int kSheetAxisPosition = 370;
inline constexpr int kSheetTestDate = 390;

std::int32_t ParseDataSheets(VarnelCall* call, const BoringTraits& traits);

// Sheets of the test code have a graph section and rule tables of their own.
bool IsGraphTestCode(const BoringTraits& traits, std::string_view code);

// The value rules of the graph and test sections; -1 passes (the title rules compare
// with the sheet's entry of GRNDTST.XML and belong to the check).
int CheckDataSheetGraphValue(std::string_view name, std::string_view value);
int CheckDataSheetValue(std::string_view testCode, std::string_view name, std::string_view value);

}  // namespace varnel::boring
