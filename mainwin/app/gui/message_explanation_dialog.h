#pragma once
// "メッセージ説明": the explanation of one result message, with the finding's id (its row of
// CheckFile\Findings.CSV) under it, so that a report line leads to its check in one step.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace varnel::mainwin {

class MessageExplanationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MessageExplanationDialog(QWidget* parent = nullptr);
  void SetText(const QString& text, const QString& id = {});
  QString Text() const;
  QString IdText() const;

 private:
  QPlainTextEdit* memo_;
  QLabel* id_;
};

}  // namespace varnel::mainwin
