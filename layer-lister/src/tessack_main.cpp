// Tessack: writes the layer names of one SXF drawing into a text file.
#include <string>
#include <vector>

#include "lister/dump_layer_names.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return varnel::lister::DumpLayerNames(args);
}
