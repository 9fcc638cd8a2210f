/*
 * Builds a small fixed-size dialog with a read-only text, a line for the finding id and an OK
 * button that accepts it. SetText replaces both contents, so one dialog can serve several messages
 * in turn.
 */
#include "message_explanation_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnel::mainwin {

MessageExplanationDialog::MessageExplanationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgMsgExp");
  setWindowTitle(QStringLiteral("メッセージ説明"));
  setFixedSize(313, 214);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  id_ = new QLabel(this);
  id_->setObjectName("LblFindingId");
  id_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_);
  layout->addWidget(id_);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// Without an id the label is emptied and hidden, so the id of an earlier message does not stay in
// view.
void MessageExplanationDialog::SetText(const QString& text, const QString& id) {
  memo_->setPlainText(text);
  id_->setText(id.isEmpty() ? QString() : QStringLiteral("指摘ID: ") + id);
  id_->setVisible(!id.isEmpty());
}
QString MessageExplanationDialog::Text() const { return memo_->toPlainText(); }
// Includes the prefix of the label: for the id 12 it returns "指摘ID: 12".
QString MessageExplanationDialog::IdText() const { return id_->text(); }

}  // namespace varnel::mainwin
