/*
 * Tells whether a file counts as a program, first by its extension in upper case and then, if that
 * is not listed, by the bytes it starts with.
 */
#include "viewer/open_policy.h"

#include <array>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/upper_case.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {

namespace {

// Extensions the desktop would run rather than show.
constexpr std::array<std::string_view, 30> kProgramExtensions = {
    ".EXE", ".COM", ".BAT", ".CMD", ".SCR", ".PIF", ".MSI", ".MSP", ".CPL", ".HTA",
    ".VBS", ".VBE", ".JS",  ".JSE", ".WSF", ".WSH", ".PS1", ".LNK", ".URL", ".REG",
    ".JAR", ".SH",  ".DESKTOP", ".APPIMAGE", ".RUN", ".PY", ".PL", ".DLL", ".SYS", ".INF"};

// Starts of executable images and scripts: MZ (Windows), ELF, "#!" and Mach-O.
constexpr std::array<std::string_view, 6> kProgramMagic = {
    "MZ", "\x7F" "ELF", "#!", "\xCF\xFA\xED\xFE", "\xCE\xFA\xED\xFE", "\xCA\xFE\xBA\xBE"};

}  // namespace

bool IsProgramFile(const std::filesystem::path& file) {
  const std::u8string name = file.filename().u8string();
  const std::string extension = platform::AsciiUpperCase(ExtensionOf(std::string(name.begin(), name.end())));
  for (std::string_view program : kProgramExtensions) {
    if (extension == program) return true;
  }
  // A file that cannot be opened gives no bytes, so start stays empty, matches no magic and the
  // answer is false.
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  in.read(head, sizeof head);
  // gcount keeps the view to the bytes really read: a file holding just "MZ" still matches, while
  // a shorter one is compared without the zeros that fill head.
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  for (std::string_view magic : kProgramMagic) {
    if (start.starts_with(magic)) return true;
  }
  return false;
}

}  // namespace varnel::viewer
