#pragma once
// A text made of n copies of a piece, for fields of a given length.
#include <string>

namespace varnel::report::testing {

inline std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace varnel::report::testing
