#include "message_explanation_dialog.h"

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
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void MessageExplanationDialog::SetText(const QString& text) { memo_->setPlainText(text); }
QString MessageExplanationDialog::Text() const { return memo_->toPlainText(); }

}  // namespace varnel::mainwin
