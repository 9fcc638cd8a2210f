#include "print_wait_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include "gui_common/window_frames.h"

namespace varnel::report {

namespace {

// A box that opens just below its window, on the screen.
class BoxBelow : public QMessageBox {
 public:
  BoxBelow(Icon icon, const QString& text, QWidget* window)
      : QMessageBox(icon, QStringLiteral("メッセージ"), text, QMessageBox::Ok, window), window_(window) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // the box takes its size here
    const QRect above = window_->frameGeometry();
    QPoint at(above.center().x() - width() / 2, above.bottom() + 12);
    if (const QScreen* screen = window_->screen()) {
      const QRect area = screen->availableGeometry();
      at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
      at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(at);
  }

 private:
  QWidget* window_;
};

}  // namespace

PrintWaitWindow::PrintWaitWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  gui::WithoutSystemButtons(this);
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

// Hides the waiting window once the watched window's native window is on the screen and
// drawn (the window draws itself as it handles the exposure this follows).
class HideOnExpose : public QObject {
 public:
  HideOnExpose(QWidget* waiting, QWidget* window) : QObject(waiting), waiting_(waiting), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle() != nullptr) {
      window_->windowHandle()->installEventFilter(this);
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
               window_->windowHandle()->isExposed()) {
      QMetaObject::invokeMethod(waiting_, [waiting = waiting_] { waiting->hide(); }, Qt::QueuedConnection);
      window_->removeEventFilter(this);
      watched->removeEventFilter(this);
      deleteLater();
    } else if (watched == window_ && event->type() == QEvent::Hide) {
      waiting_->hide();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* waiting_;
  QPointer<QWidget> window_;
};

void PrintWaitWindow::HideWhenShown(QWidget* window) { new HideOnExpose(this, window); }

void PrintWaitWindow::ShowWaiting() {
  show();
  gui::CentreOnScreen(this);
  raise();
  // The building holds the program: the text is drawn before it starts. The window can be
  // drawn once the display has put it on the screen, which takes more than one pass of the
  // events; it is waited for a second at most.
  QElapsedTimer waited;
  waited.start();
  while ((windowHandle() == nullptr || !windowHandle()->isExposed()) && waited.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  repaint();
  // Hands the drawing over to the display.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintWaitWindow::ShowBox(QMessageBox::Icon icon, const QString& text) {
  {
    BoxBelow box(icon, text, this);
    box.exec();
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace varnel::report
