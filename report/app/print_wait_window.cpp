#include "print_wait_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "gui_common/window_frames.h"

namespace varnel::report {

PrintWaitWindow::PrintWaitWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  gui::WithoutTitleButtons(this);
  setObjectName("RptWait");
  setWindowTitle(QStringLiteral("印刷準備中"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 24, 40, 24);
  auto* text = new QLabel(QStringLiteral("少々お待ちください。"), this);
  text->setObjectName("Label1");
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintWaitWindow::ShowWaiting() {
  show();
  gui::CentreOnScreen(this);
  raise();
  // Once, so that the window is drawn before the building holds the program.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace varnel::report
