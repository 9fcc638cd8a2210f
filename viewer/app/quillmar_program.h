#pragma once
// The program Quillmar: its settings and command line, the refusal of a direct start and of
// a second instance, then its two windows and the Viewer behind them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui_common/focus_return.h"
#include "platform/single_instance.h"

namespace varnel::viewer {

class ViewerWindow;
class MediumChoiceDialog;
class Viewer;

class QuillmarProgram {
 public:
  QuillmarProgram(std::vector<std::string> args, std::filesystem::path programFolder);
  ~QuillmarProgram();
  QuillmarProgram(const QuillmarProgram&) = delete;
  QuillmarProgram& operator=(const QuillmarProgram&) = delete;

  // False when the program must end; the reason was shown. Otherwise the main window is
  // shown and its first activation queued.
  bool Start();
  ViewerWindow* MainWindow() const { return main_.get(); }

 private:
  std::vector<std::string> args_;
  std::filesystem::path programFolder_;
  std::unique_ptr<platform::SingleInstanceLock> lock_;
  gui::FocusReturn focusReturn_;
  std::unique_ptr<Viewer> viewer_;
  std::unique_ptr<ViewerWindow> main_;
  std::unique_ptr<MediumChoiceDialog> dialog_;
};

}  // namespace varnel::viewer
