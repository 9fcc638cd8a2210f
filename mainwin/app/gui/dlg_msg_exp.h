#pragma once
// "メッセージ説明": the explanation of one result message.
#include <QDialog>

class QPlainTextEdit;

namespace varnel::mainwin {

class DlgMsgExp : public QDialog {
  Q_OBJECT
 public:
  explicit DlgMsgExp(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;

 private:
  QPlainTextEdit* memo_;
};

}  // namespace varnel::mainwin
