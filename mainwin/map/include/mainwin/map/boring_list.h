#pragma once
// The borings of the boring checkers' work file BedFile.BIN, as the location map needs them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::mainwin::map {

struct BoringEntry {
  std::string Data;  // the boring data file name
  std::string BrgName;
  std::string Keido_H, Keido_M, Keido_S;
  std::string Ido_H, Ido_M, Ido_S;
};

// Records of 828 bytes when the edition of BORING\BORING.XML is "H2810", else of 812, up to
// the first short one. Empty when the file is absent or unreadable (no borings to show).
std::vector<BoringEntry> ReadBoringList(const std::filesystem::path& bedFile, std::string_view boringEdition);

}  // namespace varnel::mainwin::map
