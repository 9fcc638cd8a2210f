// The physical floor of a check, the baseline of bench/run_ratio: what any correct check of
// the media must do at the least. It lists every folder and reads once, whole, the files whose
// content a check cannot do without (floor_walk.h); nothing else is read.
//
//     physical_floor MEDIUM...
#include <cstdio>
#include <vector>

#include "floor_walk.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: physical_floor MEDIUM...\n");
    return 2;
  }
  std::vector<char> block(1 << 20);
  floor_walk::Totals totals;
  const floor_walk::Reader read = [&](const floor_walk::MustReadFile& file) {
    return floor_walk::ReadWhole(file.path, block, totals);
  };
  bool ok = true;
  for (int i = 1; i < argc; ++i) ok = floor_walk::Walk(argv[i], "", "", 0, read, totals) && ok;
  std::printf("%lu folders, %lu entries, %lu files read, %llu bytes\n", totals.folders, totals.entries,
              totals.filesRead, totals.bytesRead);
  return ok ? 0 : 1;
}
