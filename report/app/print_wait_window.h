#pragma once
// The waiting window ("印刷準備中", form RptWait), shown while the pages of a report are built.
#include <QDialog>
#include <QMessageBox>

namespace varnel::report {

class PrintWaitWindow : public QDialog {
 public:
  explicit PrintWaitWindow(QWidget* parent = nullptr);

  // Shows the window centred on the screen, above the windows of the program, and returns
  // once its text is drawn there, so that it shows while the building holds the program.
  void ShowWaiting();
  // A box about the building (caption "メッセージ") while the window still shows: it opens just
  // below the window, above the program's windows, so that both can be read.
  // The window is drawn again where the box was.
  void ShowBox(QMessageBox::Icon icon, const QString& text);
  // Stays until the window is on the screen: a preview draws its pages while it opens.
  void HideWhenShown(QWidget* window);
};

}  // namespace varnel::report
