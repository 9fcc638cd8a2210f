#pragma once
// The totals window FrmSyukei ("結果表示").
#include <QDialog>

#include <functional>

#include "mainwin/views/totals_view.h"

class QTableWidget;
class QTabWidget;

namespace varnel::mainwin::views {

class TotalsWindow : public QDialog {
 public:
  explicit TotalsWindow(QWidget* parent = nullptr);

  // The filled view into the grids; the first tab is shown.
  void Load(const TotalsView& view);
  // "OK": the location map, before the window closes.
  std::function<void()> onOk;

 private:
  QTabWidget* pageControl1_ = nullptr;
  QTabWidget* subTabs_ = nullptr;  // PageControl2, the category sub-tabs
};

}  // namespace varnel::mainwin::views
