#pragma once
// What Morvath and its scan module agree on: the exit codes, beside the log's first line, and
// the module's entry.

namespace varnel::morvath {

inline constexpr int kScanPassed = 0;   // every management XML passed
inline constexpr int kScanRefused = 1;  // a file was refused, or the log could not be written
inline constexpr int kScanUsage = 2;    // not two arguments

// The module (beside the program) and its entry, int entry(int argc, char** argv): Morvath's
// own arguments, its exit code.
inline constexpr const char* kScanModule = "MorvathScan";
inline constexpr const char* kScanEntry = "VarnelScanMedium";

}  // namespace varnel::morvath
