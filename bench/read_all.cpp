// The baseline of the whole-run measurement: lists a folder tree and reads every file once,
// block by block, as the cheapest possible check of the same medium would have to.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<char> block(1 << 20);
  unsigned long long bytes = 0;
  unsigned long files = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(argv[i], ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::ifstream in(it->path(), std::ios::binary);
      in.rdbuf()->pubsetbuf(nullptr, 0);
      while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0) {
        bytes += static_cast<unsigned long long>(in.gcount());
        if (in.eof()) break;
      }
      ++files;
    }
    if (ec) {
      std::fprintf(stderr, "%s: %s\n", argv[i], ec.message().c_str());
      return 1;
    }
  }
  std::printf("%lu files, %llu bytes\n", files, bytes);
  return 0;
}
