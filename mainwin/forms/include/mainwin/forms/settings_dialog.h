#pragma once
// Settings dialog "環境設定" (FrmKankyo). Its state lives in KankyoSettings.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "mainwin/kankyo_settings.h"

class QLineEdit;
class QRadioButton;
class QPushButton;

namespace varnel::mainwin::forms {

class SettingsDialog : public QDialog {
 public:
  SettingsDialog(KankyoSettings& settings, std::filesystem::path iniFile, QWidget* parent = nullptr);
  ~SettingsDialog() override;

  // Creation: reads the file; on failure shows "環境設定情報を取得できませんでした。" and
  // calls onUnreadable (the program closes its main window). False on failure.
  bool LoadSettings();
  std::function<void()> onUnreadable;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LoadOrReport();
  void Sync();

  KankyoSettings& settings_;
  std::filesystem::path iniFile_;
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QRadioButton* radio1_;
  QRadioButton* radio2_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
};

}  // namespace varnel::mainwin::forms
