#include "platform/process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/hooks.h"

#if defined(_WIN32)
#  define NOMINMAX
#  include <windows.h>
#else
#  include <cerrno>
#  include <csignal>
#  include <fcntl.h>
#  include <poll.h>
#  include <spawn.h>
#  include <sys/wait.h>
#  if defined(__linux__)
#    include <sys/syscall.h>
#  endif
#  include <unistd.h>
extern char** environ;
#endif

namespace varnel::platform {
namespace {

#if !defined(_WIN32)

std::string StartError(const std::filesystem::path& program, int error) {
  return "プログラム「" + program.string() + "」を起動できませんでした。(" + std::strerror(error) + ")";
}

// Spawns program with argv[0] = program and the given arguments; no shell, no PATH search.
// Returns the pid, or -1 with *error set.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
            const ProcessOptions& options, std::string* error) {
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program.string());
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.hidden) {
    // A hidden console program gets no terminal input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // Opened before the change of folder, so a relative name means the caller's folder.
  const int createFlags = O_WRONLY | O_CREAT | O_TRUNC;
  if (!options.outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputFile.c_str(), createFlags, 0600);
  }
  if (!options.errorFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorFile.c_str(), createFlags, 0600);
  }
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  pid_t pid = -1;
  int rc = posix_spawn(&pid, owned[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = StartError(program, rc);
    return -1;
  }
  return pid;
}

// Exit code as a shell would give it: 128 + signal for a killed program.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

pid_t WaitNoHang(pid_t pid, int* status) {
  pid_t r;
  do {
    r = ::waitpid(pid, status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  return r;
}

// A descriptor that becomes readable when the child ends, so a wait with a time limit wakes
// at once instead of on its next poll. Not there before Linux 5.3 or elsewhere: the wait
// then sleeps in short steps.
class ExitNotice {
 public:
  explicit ExitNotice(pid_t pid) {
#if defined(__linux__) && defined(SYS_pidfd_open)
    fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
#endif
  }
  ~ExitNotice() {
    if (fd_ >= 0) ::close(fd_);
  }
  ExitNotice(const ExitNotice&) = delete;
  ExitNotice& operator=(const ExitNotice&) = delete;
  bool Usable() const { return fd_ >= 0; }
  // Returns when the child ends or limit has passed, whichever comes first.
  void WaitFor(std::chrono::milliseconds limit) const {
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(limit.count()));
  }

 private:
  int fd_ = -1;
};

// False when the child was reaped elsewhere (its exit code is then unknown).
bool WaitBlocking(pid_t pid, int* status) {
  pid_t r;
  do {
    r = ::waitpid(pid, status, 0);
  } while (r < 0 && errno == EINTR);
  return r == pid;
}

#endif

}  // namespace

#if defined(_WIN32)

namespace {

std::wstring Widen(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Quotes one argument so that the C runtime's parser gives it back unchanged.
void AppendQuoted(std::wstring& cmd, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    cmd += arg;
    return;
  }
  cmd += L'"';
  for (std::size_t i = 0;; ++i) {
    std::size_t slashes = 0;
    while (i < arg.size() && arg[i] == L'\\') {
      ++slashes;
      ++i;
    }
    if (i == arg.size()) {
      cmd.append(slashes * 2, L'\\');
      break;
    }
    if (arg[i] == L'"') {
      cmd.append(slashes * 2 + 1, L'\\');
    } else {
      cmd.append(slashes, L'\\');
    }
    cmd += arg[i];
  }
  cmd += L'"';
}

HANDLE Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
             const ProcessOptions& options, std::string* error) {
  std::wstring cmd;
  AppendQuoted(cmd, program.wstring());
  for (const std::string& a : args) {
    cmd += L' ';
    AppendQuoted(cmd, Widen(a));
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (options.hidden) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
  }
  // Redirected streams are inheritable handles of new files; the others stay the caller's.
  HANDLE out = nullptr, err = nullptr;
  const bool redirect = !options.outputFile.empty() || !options.errorFile.empty();
  if (redirect) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    auto create = [&sa](const std::filesystem::path& file) {
      return CreateFileW(file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    out = options.outputFile.empty() ? GetStdHandle(STD_OUTPUT_HANDLE) : create(options.outputFile);
    err = options.errorFile.empty() ? GetStdHandle(STD_ERROR_HANDLE) : create(options.errorFile);
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = err;
  }
  PROCESS_INFORMATION pi{};
  std::wstring dir = options.workingDirectory.wstring();
  DWORD flags = options.hidden ? CREATE_NO_WINDOW : 0;
  const BOOL started = CreateProcessW(program.wstring().c_str(), cmd.data(), nullptr, nullptr, redirect, flags,
                                      nullptr, dir.empty() ? nullptr : dir.c_str(), &si, &pi);
  if (!options.outputFile.empty() && out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (!options.errorFile.empty() && err != INVALID_HANDLE_VALUE) CloseHandle(err);
  if (!started) {
    if (error) *error = "プログラム「" + program.string() + "」を起動できませんでした。";
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
  ProcessResult result;
  HANDLE h = Spawn(program, args, options, &result.error);
  if (h == nullptr) return result;
  result.started = true;
  using Clock = std::chrono::steady_clock;
  const auto deadline = options.timeout ? Clock::now() + *options.timeout : Clock::time_point::max();
  const DWORD slice = (options.timeout || options.pumpWhileWaiting) ? 20 : INFINITE;
  while (WaitForSingleObject(h, slice) == WAIT_TIMEOUT) {
    if (Clock::now() >= deadline) {
      TerminateProcess(h, 1);
      WaitForSingleObject(h, INFINITE);
      result.timedOut = true;
      CloseHandle(h);
      return result;
    }
    if (options.pumpWhileWaiting) ProcessMessages();
  }
  DWORD code = 0;
  if (GetExitCodeProcess(h, &code)) result.exitCode = static_cast<int>(code);
  CloseHandle(h);
  return result;
}

bool StartProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const ProcessOptions& options, std::string* error) {
  HANDLE h = Spawn(program, args, options, error);
  if (h == nullptr) return false;
  CloseHandle(h);
  return true;
}

#else

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
  ProcessResult result;
  pid_t pid = Spawn(program, args, options, &result.error);
  if (pid < 0) return result;
  result.started = true;

  int status = 0;
  if (!options.timeout && !options.pumpWhileWaiting) {
    if (WaitBlocking(pid, &status)) result.exitCode = ExitCodeOf(status);
    return result;
  }

  // Poll, so the user interface stays alive and the time limit can be kept.
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const auto deadline = options.timeout ? Clock::now() + *options.timeout : Clock::time_point::max();
  const ExitNotice notice(pid);
  auto pause = milliseconds(1);
  for (;;) {
    pid_t r = WaitNoHang(pid, &status);
    if (r == pid) {
      result.exitCode = ExitCodeOf(status);
      return result;
    }
    if (r < 0) {  // reaped elsewhere; nothing more to learn
      return result;
    }
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      WaitBlocking(pid, &status);
      result.timedOut = true;
      return result;
    }
    if (options.pumpWhileWaiting) ProcessMessages();
    if (notice.Usable()) {
      // The user interface is served every 20 ms; without it only the time limit wakes us.
      const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
      notice.WaitFor(std::clamp(left, milliseconds(0), milliseconds(options.pumpWhileWaiting ? 20 : 1000)));
      continue;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, milliseconds(20));
  }
}

bool StartProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const ProcessOptions& options, std::string* error) {
  pid_t pid = Spawn(program, args, options, error);
  if (pid < 0) return false;
  // Nobody waits for a detached program; a reaper keeps it from lingering as a zombie.
  std::thread([pid] {
    int status = 0;
    WaitBlocking(pid, &status);
  }).detach();
  return true;
}

#endif

int EndProcess(int code) {
#if defined(__SANITIZE_ADDRESS__)
  return code;
#else
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}

}  // namespace varnel::platform
