#pragma once
// Paths of the viewer. They are built as the management files spell them (the medium
// root, then parts joined with this system's separator) and resolved against the medium
// only at the file system, without regard to letter case, because media come from Windows.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

inline constexpr char kSep = static_cast<char>(std::filesystem::path::preferred_separator);

// Every "\" and "/" as this system's separator.
std::string NativeSeparators(std::string_view path);
// base, a separator, rel (its separators made native); never two separators in a row at
// the joint, and base alone when rel is empty or only separators.
std::string JoinPath(std::string_view base, std::string_view rel);
// The folder given with a separator at its end (a bare root keeps its one).
std::string WithTrailingSeparator(std::string_view folder);
// One trailing separator removed; a path that is only a separator (the root "/") is kept.
std::string StripOneTrailingSeparator(std::string_view path);
// Extension with its dot (".XML") after the last separator; empty when there is none.
std::string ExtensionOf(std::string_view path);
// The parts of a text between separators, empty ones included ("a//b" gives three).
std::vector<std::string> SplitAt(std::string_view text, char separator);
// A network path: two leading separators.
bool IsNetworkPath(std::string_view path);

// Looks paths up on one medium.
class MediumFiles {
 public:
  explicit MediumFiles(std::string root = {}) : root_(std::move(root)) {}
  const std::string& Root() const { return root_; }
  // The file or folder a path names, found below the root without regard to letter case;
  // nullopt when it is absent or the path leads out of the root.
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path).has_value(); }
  bool IsFolder(std::string_view path) const;
  bool IsFile(std::string_view path) const;

 private:
  std::string root_;
};

}  // namespace varnel::viewer
