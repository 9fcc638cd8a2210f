#pragma once
// The programs' texts are UTF-8 literals; Qt takes them through this one conversion.
#include <QString>
#include <string_view>

namespace varnel::gui {

inline QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace varnel::gui
