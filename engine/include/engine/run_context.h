#pragma once
// What one check run is, fixed as it starts: the request its host gave (the registration
// mode, the findings limit, the unattended job's inputs). CheckRun builds it once and holds
// it for the run; the checks read it through Engine::CurrentRun() and the host is handed it.
#include "engine/run_arguments.h"

namespace varnel::engine {

struct RunContext {
  RunArguments request;

  bool IsBatch() const { return request.batch.has_value(); }
  // The unattended job's inputs; null for the desktop program.
  const BatchInputs* Batch() const { return request.batch ? &*request.batch : nullptr; }
};

}  // namespace varnel::engine
