#pragma once
// The lister's main routine: the layer names of one drawing into a text file,
// each without trailing white space and followed by one TAB.
#include <chrono>
#include <string>
#include <vector>

namespace varnel::lister {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDrawingUnreadable = 1;  // the output holds the line ","
inline constexpr int kExitNoOutput = 2;           // output not created, or arguments missing

struct DumpOptions {
  int openAttempts = 10;                            // the drawing may still be held by its writer
  std::chrono::milliseconds retryWait{500};         // after each failed attempt
};

// The caller writes blanks as "?"; "?" among the first 256 bytes of an argument is a blank.
std::string RestoreBlanks(std::string argument);

// args: input drawing, output file. Returns the process exit code.
int DumpLayerNames(const std::vector<std::string>& args, const DumpOptions& options = {});

}  // namespace varnel::lister
