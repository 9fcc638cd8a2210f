#pragma once
// The start-up window, shown until the main window is first activated.
#include <QWidget>

namespace varnel::mainwin {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);
};

}  // namespace varnel::mainwin
