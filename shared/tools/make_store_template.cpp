// Build step: writes the empty result store that every check run copies.
#include <cstdio>
#include <string>

#include "shared/result_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_store_template OUTPUT\n");
    return 2;
  }
  std::string error;
  if (!varnel::shared::CreateEmptyStore(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
