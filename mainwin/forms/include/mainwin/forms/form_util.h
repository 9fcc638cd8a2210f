#pragma once
// Small helpers shared by the forms.
#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace varnel::mainwin::forms {

inline QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }
inline std::string S(const QString& text) { return text.toStdString(); }

// Enabled edits use the window colour, disabled ones silver.
void SetEditEnabled(QWidget* edit, bool enabled);

}  // namespace varnel::mainwin::forms
