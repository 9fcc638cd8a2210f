#pragma once
// The totals window FrmSyukei ("結果表示").
#include <QDialog>

#include <functional>

#include "mainwin/views/totals_view.h"

class QTableWidget;
class QTabWidget;

namespace varnel::mainwin::views {

class TFrmSyukei : public QDialog {
 public:
  explicit TFrmSyukei(QWidget* parent = nullptr);

  // FormShow's result into the grids; the first tab is shown.
  void Load(const TotalsView& view);
  // Button1Click: the location map, before the window closes with OK.
  std::function<void()> onOk;

 private:
  QTabWidget* pageControl1_ = nullptr;
};

}  // namespace varnel::mainwin::views
