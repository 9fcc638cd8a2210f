// Test helper: writes its arguments, each ended by NUL, to a file.
// Usage: platform_argv_echo [--sleep-ms N] [--exit N] [--say TEXT] [--end-process 1] <output file> [arguments...]
// --say writes TEXT to standard output and "!" + TEXT to standard error; --end-process ends the
// program through the platform's EndProcess instead of returning from main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/process.h"

int main(int argc, char** argv) {
  int i = 1;
  int exitCode = 0;
  long sleepMs = 0;
  bool endProcess = false;
  for (; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--sleep-ms") == 0) {
      sleepMs = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--say") == 0) {
      std::printf("%s", argv[i + 1]);
      std::fprintf(stderr, "!%s", argv[i + 1]);
    } else if (std::strcmp(argv[i], "--exit") == 0) {
      exitCode = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--end-process") == 0) {
      endProcess = std::strcmp(argv[i + 1], "1") == 0;
    } else {
      break;
    }
  }
  if (i >= argc) return 100;
  std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
  std::FILE* out = std::fopen(argv[i], "wb");
  if (!out) return 101;
  for (int k = i + 1; k < argc; ++k) std::fwrite(argv[k], 1, std::strlen(argv[k]) + 1, out);
  std::fclose(out);
  return endProcess ? varnel::platform::EndProcess(exitCode) : exitCode;
}
