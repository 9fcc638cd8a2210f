#pragma once
// What a check run starts with, resolved once when it starts: a setting changed while the
// run goes on does not reach it.
#include <optional>
#include <string>

namespace varnel::engine {

// The unattended job's command line, its paths made absolute as the job started.
struct BatchInputs {
  std::string indexPattern;  // the first medium's management file; "<>" stands for the medium number
  std::string outPath;       // the report file
  int checkSel = 0;          // the works selection preset
  std::string shownPattern;  // argument 1 as the user wrote it, for the messages ("": indexPattern)
};

struct RunArguments {
  // The registration mode: its rule table and its hand-over.
  bool registration = false;
  // Argument 4 of the registration mode; empty for the shipped table.
  std::string regChkTablePath;
  // The findings limit per list; "9999" stands for none.
  std::string findingsLimit = "9999";
  // The unattended job; none for the desktop program.
  std::optional<BatchInputs> batch;
};

// The findings limit a setting's text gives: empty or "0" sets none ("9999").
std::string FindingsLimitOf(const std::string& setting);

// For a job given one medium of a set of several without "<>": how the batch job takes them,
// with the command line to give (the medium number in the path put as "<>" where the path
// has a folder of that number). Empty when the pattern holds "<>".
std::string PlaceholderHint(const BatchInputs& batch, int mediaNo);

// The arguments of a run as its host gives them.
RunArguments ResolveRunArguments(bool registration, const std::string& regChkTablePath,
                                 const std::string& messageLimitSetting);

}  // namespace varnel::engine
