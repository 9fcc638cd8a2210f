#pragma once
// The programs' texts are UTF-8 literals; Qt takes them through this one conversion.
#include <QString>
#include <filesystem>
#include <string_view>

namespace varnel::gui {

inline QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A path as Qt takes it, whatever the system's own encoding of paths.
inline QString Utf8Path(const std::filesystem::path& path) {
  const std::u8string u = path.u8string();
  return Utf8(std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
}

}  // namespace varnel::gui
