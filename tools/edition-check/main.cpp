// edition-check FOLDER: reads the edition tables and the finding catalogue of a program
// folder (or of data/) as a program reads them when it starts. Prints the reason and ends
// with 1 when they do not load; tools/add-edition asks it before it moves its tables in.
#include <cstdio>
#include <filesystem>

#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"

namespace {

constexpr int kLoaded = 0;
constexpr int kNotLoaded = 1;
constexpr int kUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: edition-check FOLDER\n");
    return kUsage;
  }
  const std::filesystem::path folder(argv[1]);
  if (const auto read = varnel::shared::ReadEditionRegistry(folder); !read.registry) {
    std::printf("%s\n", read.failure.c_str());
    return kNotLoaded;
  }
  if (const auto read = varnel::shared::ReadFindingCatalogue(folder); !read.catalogue) {
    std::printf("%s\n", read.failure.c_str());
    return kNotLoaded;
  }
  return kLoaded;
}
