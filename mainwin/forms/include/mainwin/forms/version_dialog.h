#pragma once
// Version dialog "バージョン情報" (DlgVer).
#include <QDialog>

namespace varnel::mainwin::forms {

class VersionDialog : public QDialog {
 public:
  explicit VersionDialog(QWidget* parent = nullptr);
};

}  // namespace varnel::mainwin::forms
