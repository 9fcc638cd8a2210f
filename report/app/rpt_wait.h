#pragma once
// The waiting window TRptWait ("印刷準備中"), shown while the pages of a report are built.
#include <QDialog>

namespace varnel::report {

class TRptWait : public QDialog {
 public:
  explicit TRptWait(QWidget* parent = nullptr);

  // Shows the window centred on the screen, above the windows of the program, and lets it
  // be drawn before the building starts.
  void ShowWaiting();
};

}  // namespace varnel::report
