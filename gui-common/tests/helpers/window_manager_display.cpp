/*
 * Starts an Xvfb server and an openbox on it as child processes, then answers questions about
 * windows by reading X properties over its own XCB connection. The constructor's steps depend on
 * each other: the display number from the pipe gives the connection, the connection gives the root
 * window, and the wait for openbox polls properties of that root. A step that fails leaves its
 * reason in problem_ and ends the constructor, and the destructor ends whatever did start. The
 * property readers go through Property() and use connection_ unchecked, so they need a display
 * that is Ready().
 */
#include "window_manager_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

extern char** environ;

namespace varnel::testing {

namespace {

using Clock = std::chrono::steady_clock;

// XCB allocates its replies with malloc and leaves them to the caller, so they must go to free and
// not to delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The 0 asks the server to create an unknown atom, so a name nobody used yet still gets a number;
// XCB_ATOM_NONE comes back only when there is no reply.
xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Accepts a property of any type, so each reader checks the format itself; a property the window
// lacks arrives as a reply of format 0 and fails those checks. The length 4096 counts units of
// four bytes, so at most 16384 bytes, or 4096 atoms or window ids, are read.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, std::uint32_t window, const char* name) {
  const xcb_atom_t atom = Intern(connection, name);
  if (atom == XCB_ATOM_NONE) return nullptr;
  return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
}

// The environment of this process with the given variables set.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // The "=" belongs to the match: setting DISPLAY drops "DISPLAY=:0" but keeps "DISPLAY_X=1".
    // Dropping the old entry leaves the child one value for the name.
    for (const auto& [name, value] : set) replaced = replaced || entry.starts_with(name + "=");
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);
  return env;
}

}  // namespace

WindowManagerDisplay::WindowManagerDisplay() {
  // Xvfb takes a free display number itself and writes it to the pipe, whose writing end
  // it inherits, once it is listening.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    problem_ = "pipe: " + std::string(std::strerror(errno));
    return;
  }
  ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  const bool started = Spawn(&xvfb_, {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"});
  ::close(pipeFds[1]);
  // Our own copy of the writing end has to be closed before this read, or the pipe would never
  // report its end if Xvfb died without writing a number.
  const bool numbered = started && ReadDisplayNumber(pipeFds[0]);
  ::close(pipeFds[0]);
  if (!numbered) return;

  connection_ = xcb_connect(display_.c_str(), nullptr);
  // xcb_connect returns an object even when it fails, and that object still has to be released.
  // The null afterwards keeps Ready() false and the destructor from releasing it again.
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    problem_ = "no connection to Xvfb on " + display_;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // The window manager keeps its log under the test's own temporary folder.
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "openbox-cache";
  if (!Spawn(&openbox_, {"openbox", "--sm-disable"}, {{"DISPLAY", display_}, {"XDG_CACHE_HOME", cache.string()}}) ||
      !WaitForWindowManager()) {
    // The connection stays open here, so it is problem_ that makes Ready() false. DISPLAY and
    // QT_QPA_PLATFORM of this process are still untouched.
    return;
  }
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// Ends openbox before the server it is connected to, and waits for each so that no zombie process
// stays behind.
WindowManagerDisplay::~WindowManagerDisplay() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
  for (const pid_t pid : {openbox_, xvfb_}) {
    // 0 stands for a program that never started or was already waited for; kill with pid 0 would
    // signal the test's own process group.
    if (pid <= 0) continue;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
}

bool WindowManagerDisplay::Spawn(pid_t* pid, const std::vector<std::string>& args,
                                 const std::vector<std::pair<std::string, std::string>>& env) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Their talk stays out of the test's output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Kept in a named local because envp only points into these strings, which must live until
  // posix_spawnp returns.
  const std::vector<std::string> environment = EnvironmentWith(env);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int rc = posix_spawnp(pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) return true;
  *pid = 0;
  // posix_spawnp returns the error number itself, so rc is read here and not errno.
  missing_ = rc == ENOENT;
  problem_ = args.front() + (missing_ ? " is not installed (scripts/setup installs it)" : ": " + std::string(std::strerror(rc)));
  return false;
}

// Collects digits up to the newline: "99\n" makes display_ ":99". Each poll waits at most 100 ms,
// so the 20 s limit is still checked while Xvfb is silent.
bool WindowManagerDisplay::ReadDisplayNumber(int fd) {
  std::string number;
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;  // Xvfb ended
    if (c == '\n') {
      display_ = ":" + number;
      return !number.empty();
    }
    number += c;
  }
  problem_ = "Xvfb gave no display number";
  return false;
}

bool WindowManagerDisplay::WaitForWindowManager() {
  // Openbox names itself first and sets up its screen after; the work area is among the last
  // it sets before it manages windows.
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < until) {
    if (!Windows(root_, "_NET_SUPPORTING_WM_CHECK").empty() && !Windows(root_, "_NET_WORKAREA").empty()) return true;
    int status = 0;
    if (::waitpid(openbox_, &status, WNOHANG) == openbox_) {
      // waitpid has already reaped the process, so its pid may be reused; clearing it stops the
      // destructor from signalling a stranger.
      openbox_ = 0;
      problem_ = "openbox ended on " + display_;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  problem_ = "openbox did not take " + display_ + " within 20 s";
  return false;
}

// Each atom costs one more round trip for its name, and one whose name gets no reply is left out.
// The value length is in bytes, so 12 bytes are 3 atoms.
std::vector<std::string> WindowManagerDisplay::Atoms(std::uint32_t window, const char* property) const {
  std::vector<std::string> names;
  const auto reply = Property(connection_, window, property);
  if (!reply || reply->format != 32) return names;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i) {
    const Reply<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atoms[i]), nullptr));
    // The name in the reply has no terminating NUL, so its length must be passed along.
    if (name) names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
  }
  return names;
}

std::string WindowManagerDisplay::Text(std::uint32_t window, const char* property) const {
  const auto reply = Property(connection_, window, property);
  if (!reply || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// Works for any property of 32-bit values, not just window ids: WaitForWindowManager reads
// _NET_WORKAREA with it merely to see whether it is set.
std::vector<std::uint32_t> WindowManagerDisplay::Windows(std::uint32_t window, const char* property) const {
  const auto reply = Property(connection_, window, property);
  if (!reply || reply->format != 32) return {};
  const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
}

// 0 when the property is absent, which matches no real window id.
std::uint32_t WindowManagerDisplay::ActiveWindow() const {
  const std::vector<std::uint32_t> active = Windows(root_, "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

std::vector<std::uint32_t> WindowManagerDisplay::Stacking() const { return Windows(root_, "_NET_CLIENT_LIST_STACKING"); }

}  // namespace varnel::testing
