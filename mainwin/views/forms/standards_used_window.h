#pragma once
// The standards-used window FrmYouryo ("使用されている 要領 及び 基準").
#include <QDialog>

#include <functional>

#include "mainwin/views/standards_view.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace varnel::mainwin::views {

class StandardsUsedWindow : public QDialog {
 public:
  explicit StandardsUsedWindow(QWidget* parent = nullptr);

  // The filled view into the widgets.
  void Load(const StandardsView& view);
  // "OK": the job fields go to the main window, then the window closes.
  std::function<void()> onOk;

 private:
  QPlainTextEdit* memo1_ = nullptr;
  QWidget* panelC_ = nullptr;
  QWidget* panelD_ = nullptr;
};

}  // namespace varnel::mainwin::views
