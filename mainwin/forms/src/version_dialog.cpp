/*
 * Builds the version dialog once from the constants and the text of version_info.h, with the
 * application's icon beside the title. Nothing is updated afterwards, and OK simply closes the
 * dialog.
 */
#include "mainwin/forms/version_dialog.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mainwin/forms/form_util.h"
#include "mainwin/version_info.h"

namespace varnel::mainwin::forms {

VersionDialog::VersionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("DlgVer");
  setWindowTitle(Q(kDlgVerCaption));
  // The positions below are worked out for this size: the memo runs from 24 to 576, leaving 24 on
  // each side, and the button's x is (600 - 90) / 2 = 255.
  setFixedSize(600, 535);

  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setGeometry(24, 20, 64, 64);
  image->setPixmap(QApplication::windowIcon().pixmap(64, 64));

  auto* title = new QLabel(Q(kProgramTitle), this);
  title->setObjectName("LabelTitle");
  // Starting from the label's own font keeps its family; only size and weight change.
  QFont big = title->font();
  big.setPointSize(18);
  big.setBold(true);
  title->setFont(big);
  title->setGeometry(104, 24, 300, 32);

  auto* version = new QLabel(Q(kVersionLabel), this);
  version->setObjectName("LabelVer");
  version->setGeometry(104, 60, 300, 20);

  auto* heading = new QLabel(Q(kSupportedHeading), this);
  heading->setObjectName("Label1");
  heading->setGeometry(24, 100, 552, 20);

  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  // Each "\r\n" pair becomes one '\n', so a line of the text stays one line in the memo.
  memo->setPlainText(Q(SupportedStandardsText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  memo->setGeometry(24, 126, 552, 340);

  auto* ok = new QPushButton(Q("OK"), this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  ok->setGeometry(255, 484, 90, 30);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace varnel::mainwin::forms
