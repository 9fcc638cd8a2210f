#include "result_tabs.h"

#include <QProxyStyle>

#include <vector>

#include "mainwin/app/result_grids.h"

namespace varnel::mainwin {

namespace {

// The tab widget's frame beside the bar.
constexpr int kFrame = 4;

// Tabs with 6 pixels beside their captions, where the desktop's style may leave twice that:
// the six tabs' captions then fit the window.
class SlimTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void ResultTabBar::Refit() {
  // A new icon size makes the bar lay its tabs out again; the size stays the same.
  setIconSize(iconSize());
}

ResultTabBar::ResultTabBar(QWidget* parent) : QTabBar(parent) {
  auto* style = new SlimTabStyle();
  style->setParent(this);
  setStyle(style);
}

QSize ResultTabBar::tabSizeHint(int index) const {
  // What each visible caption needs, as the style draws it.
  QSize size = QTabBar::tabSizeHint(index);
  std::vector<int> needed;
  int at = -1;
  for (int tab = 0; tab < count(); ++tab) {
    if (!isTabVisible(tab)) continue;
    if (tab == index) at = static_cast<int>(needed.size());
    needed.push_back(QTabBar::tabSizeHint(tab).width());
  }
  if (at < 0) return size;
  const int available = parentWidget() != nullptr ? parentWidget()->width() - kFrame : width();
  size.setWidth(TabWidths(needed, available)[static_cast<std::size_t>(at)]);
  return size;
}

ResultTabs::ResultTabs(QWidget* parent) : QTabWidget(parent), bar_(new ResultTabBar(this)) {
  setTabBar(bar_);
  // Captions with their counts are read whole: a bar too narrow for them scrolls.
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(true);
}

void ResultTabs::resizeEvent(QResizeEvent* event) {
  bar_->Refit();
  QTabWidget::resizeEvent(event);
}

}  // namespace varnel::mainwin
