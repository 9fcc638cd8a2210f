#pragma once
// Small helpers shared by the forms.
#include <QString>
#include <string>
#include <string_view>

#include "gui_common/utf8_text.h"

class QWidget;

namespace varnel::mainwin::forms {

inline QString Q(std::string_view utf8) { return gui::Utf8(utf8); }
inline std::string S(const QString& text) { return text.toStdString(); }

// Enabled edits use the window colour, disabled ones silver.
void SetEditEnabled(QWidget* edit, bool enabled);

}  // namespace varnel::mainwin::forms
