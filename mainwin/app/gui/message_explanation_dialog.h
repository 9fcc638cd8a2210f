#pragma once
// "メッセージ説明": the explanation of one result message.
#include <QDialog>

class QPlainTextEdit;

namespace varnel::mainwin {

class MessageExplanationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MessageExplanationDialog(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;

 private:
  QPlainTextEdit* memo_;
};

}  // namespace varnel::mainwin
