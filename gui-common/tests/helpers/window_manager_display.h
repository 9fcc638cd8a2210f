#pragma once
// A display of the test's own with a real window manager on it: Xvfb managed by openbox, so
// a test reads what the window manager made of a window (the actions it allows, its state)
// rather than the flags the program asked for.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace varnel::testing {

class WindowManagerDisplay {
 public:
  // Starts Xvfb and openbox and points DISPLAY and QT_QPA_PLATFORM of this process at them:
  // make it before the application object.
  WindowManagerDisplay();
  ~WindowManagerDisplay();  // ends both
  WindowManagerDisplay(const WindowManagerDisplay&) = delete;
  WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

  bool Ready() const { return connection_ != nullptr && problem_.empty(); }
  bool ProgramMissing() const { return missing_; }  // Xvfb or openbox is not installed
  const std::string& Problem() const { return problem_; }

  // The names of the atoms a window's property holds; empty when it has none.
  std::vector<std::string> Atoms(std::uint32_t window, const char* property) const;
  // A UTF8_STRING property of a window.
  std::string Text(std::uint32_t window, const char* property) const;
  std::vector<std::uint32_t> Windows(std::uint32_t window, const char* property) const;
  // The window the window manager made active (_NET_ACTIVE_WINDOW of the root).
  std::uint32_t ActiveWindow() const;
  // The windows it manages, bottom to top (_NET_CLIENT_LIST_STACKING of the root).
  std::vector<std::uint32_t> Stacking() const;

 private:
  // Starts a program of PATH with this process's environment and env set.
  bool Spawn(pid_t* pid, const std::vector<std::string>& args,
             const std::vector<std::pair<std::string, std::string>>& env = {});
  bool ReadDisplayNumber(int fd);
  bool WaitForWindowManager();

  pid_t xvfb_ = 0;
  pid_t openbox_ = 0;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  bool missing_ = false;
  std::string problem_;
};

}  // namespace varnel::testing
