#pragma once
// Version dialog "バージョン情報" (DlgVer).
#include <QDialog>

namespace varnel::mainwin::forms {

class TDlgVer : public QDialog {
 public:
  explicit TDlgVer(QWidget* parent = nullptr);
};

}  // namespace varnel::mainwin::forms
