#pragma once
// The start-up window, shown until the main window is first activated.
#include <QWidget>

namespace varnel::mainwin {

class FrmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit FrmSplash(QWidget* parent = nullptr);
};

}  // namespace varnel::mainwin
