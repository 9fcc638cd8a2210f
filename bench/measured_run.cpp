// Runs one program and tells what it cost, for bench/run_ratio:
//
//     measured_run PROGRAM [ARG...]
//
// prints "<wall s> <user s> <system s> <peak kB> <exit code> <bytes read>" on its stdout. Times,
// peak and bytes read are the program's own and those of every process it waited for (its
// helper programs); the peak is that of the biggest of them, the bytes read (from files, pipes
// and the page cache alike: the kernel's rchar) their sum, -1 where the system does not tell
// it. A small program of its own,
// because a process started from an interpreter carries the interpreter's peak into its own
// (the kernel keeps the larger peak across exec). The program's stdout goes to /dev/null,
// its stderr stays ours.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The bytes the ended but not yet reaped process and the children it reaped have read.
long long BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    if (!(io >> value)) break;
    if (key == "rchar:") return value;
  }
  return -1;
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

double Now() {
  timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: measured_run PROGRAM [ARG...]\n");
    return 2;
  }
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  // Its counters are read while it lies ended but unreaped; the reaping then gives its times.
  siginfo_t ended {};
  if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0) {
    std::perror("waitid");
    return 2;
  }
  const double wall = Now() - start;
  const long long read = BytesRead(pid);
  int status = 0;
  rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    return 2;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %.6f %.6f %ld %d %lld\n", wall, Seconds(usage.ru_utime), Seconds(usage.ru_stime),
              usage.ru_maxrss, code, read);
  return 0;
}
