#pragma once
// The peak resident memory of one run of some work, in megabytes above what the
// process held before it. The run is done in a child process of its own: the benchmark's
// process only ever grows, and pages its heap keeps from earlier runs would hide the run's
// own. The child gives those back first and starts its peak afresh (Linux: clear_refs 5).
// -1 when the child could not be run.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace varnel::bench {

namespace child_peak {

// A "Vm…:" line of /proc/self/status, in kilobytes.
inline long StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

}  // namespace child_peak

inline double ChildPeakMegabytes(const std::function<void()>& run) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    // Where the peak cannot be reset, this is the growth past the earlier peak only.
    const long start = child_peak::StatusKb("VmHWM:");
    run();
    const long grown = child_peak::StatusKb("VmHWM:") - start;
    (void)!write(pipeFds[1], &grown, sizeof grown);
    _exit(0);
  }
  close(pipeFds[1]);
  long grown = -1;
  if (pid < 0 || read(pipeFds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
  close(pipeFds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return grown < 0 ? -1 : double(grown) / 1024.0;
}

}  // namespace varnel::bench
