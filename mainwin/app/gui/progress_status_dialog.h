#pragma once
// The modeless progress and cancel dialog "処理状況". It receives the plug-ins' progress
// as copy-data messages; its first line blinks while it is shown.
#include <QDialog>
#include <QTimer>

#include <memory>

#include "mainwin/app/progress_model.h"
#include "platform/windows.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace varnel::mainwin {

class ProgressStatusDialog : public QDialog {
  Q_OBJECT
 public:
  ProgressStatusDialog(ProgressRunLink link, QWidget* parent = nullptr);
  ~ProgressStatusDialog() override;

  ProgressModel& Model() { return model_; }
  void SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                   int dataCnt) {
    model_.SetProgress(msg1, msg2, msg3, kind, dataCnt);
  }
  bool Blinking() const { return flash_.isActive(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // no way out but "中止"

 private:
  void Render();
  void Flash();

  ProgressModel model_;
  std::unique_ptr<platform::MessageWindow> window_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QProgressBar* bar_;
  QPushButton* button1_;
  QTimer flash_;
};

}  // namespace varnel::mainwin
