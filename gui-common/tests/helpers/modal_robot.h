#pragma once
// Works the modal windows of the code under test as a user would: while a modal window or
// box is up, the step named for it (by object name, else by class name) runs on it once.
// A modal window without a step is rejected and noted, so a test never hangs on it.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace varnel::testing {

class ModalRobot {
 public:
  using Step = std::function<void(QWidget* modal)>;

  ModalRobot() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(20);
  }

  void On(const QString& name, Step step) { steps_[name] = std::move(step); }

  // Object names (class names where none) of the modal windows met, in order.
  std::vector<QString> met;
  // Those that had no step.
  std::vector<QString> unexpected;

  // Runs the event loop until done() holds or the time is up; false on time-out.
  static bool RunUntil(const std::function<bool()>& done, int milliseconds = 120000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > milliseconds) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  // A click on the button as a user makes it, from the event loop: nothing on a disabled one.
  static void Click(QWidget* button) { QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection); }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      current_.clear();
      candidate_.clear();
      return;
    }
    if (modal == current_) return;  // its step ran; waiting for it to go
    // A window is worked once it has stayed on top for a whole tick: the one under a closing
    // dialog is on top for a moment before the call that opened that dialog returns to it,
    // and that call may close it as well.
    if (modal != candidate_) {
      candidate_ = modal;
      return;
    }
    current_ = modal;
    QString name = modal->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(modal->metaObject()->className());
    met.push_back(name);
    const auto step = steps_.find(name);
    if (step != steps_.end()) {
      step->second(modal);
      return;
    }
    unexpected.push_back(name);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }
  }

  QTimer timer_;
  QPointer<QWidget> current_;
  QPointer<QWidget> candidate_;
  std::map<QString, Step> steps_;
};

}  // namespace varnel::testing
