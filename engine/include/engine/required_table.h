#pragma once
// A table of the program folder that a check cannot do without is missing, empty or not
// in its form: the check cannot be made, so the run fails and names the table. It is never
// a finding of the checked file.
#include <stdexcept>

namespace varnel::engine {

class RequiredTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace varnel::engine
