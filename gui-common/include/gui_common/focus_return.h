#pragma once
// The keyboard goes back to the window a closed window belonged to, as on Windows. Under X
// without a window manager nobody else gives it back, and keys would reach no window.
#include <QObject>

class QWidget;

namespace varnel::gui {

// While it lives, a window of the program that closes (a menu too) and takes the keyboard
// with it hands it to the window still modal, else to its owner, else to the program's other
// window on screen; and every window shows which control has the keyboard from the moment
// it opens, not only after the first Tab.
class FocusReturn : public QObject {
 public:
  FocusReturn();
  ~FocusReturn() override;
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A program's first window takes the keyboard once it is on the screen, as a program started
// on Windows comes to the front. Call before the window is shown.
void TakeKeyboardWhenShown(QWidget* window);

}  // namespace varnel::gui
