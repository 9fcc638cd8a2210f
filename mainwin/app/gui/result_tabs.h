#pragma once
// The result tabs of the main window (PageControl3): captions read whole, and the tabs as
// wide alike as the window leaves room for, so that they fit it without scrolling.
#include <QTabBar>
#include <QTabWidget>

namespace varnel::mainwin {

class ResultTabBar : public QTabBar {
 public:
  explicit ResultTabBar(QWidget* parent = nullptr);
  // Lays the tabs out again for the width of the tab widget.
  void Refit();

 protected:
  QSize tabSizeHint(int index) const override;
};

class ResultTabs : public QTabWidget {
 public:
  explicit ResultTabs(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ResultTabBar* bar_;
};

}  // namespace varnel::mainwin
