// Stands in for Morvath in tests: copies <medium>/fake_log.txt to the log path, or writes
// no log at all when that file is absent; with <medium>/fake_hang it never ends by itself.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path source = std::filesystem::path(argv[1]) / "fake_log.txt";
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(argv[1]) / "fake_hang", ec)) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (!std::filesystem::exists(source, ec)) return 0;
  std::filesystem::copy_file(source, argv[2], std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? 1 : 0;
}
