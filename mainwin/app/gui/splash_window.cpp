/*
 * Builds the frameless start-up window, a bold title above a smaller line, both centred by one
 * layout.
 */
#include "splash_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnel::mainwin {

// The labels and the layout are children of the window, so they are deleted with it.
SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("FrmSplash");
  auto* title = new QLabel(QStringLiteral("ヴァルネル"), this);
  title->setObjectName("LblTitle");
  QFont big = title->font();
  big.setPixelSize(32);
  big.setBold(true);
  title->setFont(big);
  auto* starting = new QLabel(QStringLiteral("起　動　中"), this);
  starting->setObjectName("LblStart");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title, 0, Qt::AlignCenter);
  layout->addWidget(starting, 0, Qt::AlignCenter);
  resize(360, 200);
}

}  // namespace varnel::mainwin
