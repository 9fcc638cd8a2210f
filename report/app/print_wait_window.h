#pragma once
// The waiting window ("印刷準備中", form RptWait), shown while the pages of a report are built.
#include <QDialog>

namespace varnel::report {

class PrintWaitWindow : public QDialog {
 public:
  explicit PrintWaitWindow(QWidget* parent = nullptr);

  // Shows the window centred on the screen, above the windows of the program, and lets it
  // be drawn before the building starts.
  void ShowWaiting();
};

}  // namespace varnel::report
