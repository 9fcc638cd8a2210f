#pragma once
// CheckFile\XMLKanriList.CSV: which management XML, DTD, DTD version and edition belong
// together, per kind of deliverable set.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnel::engine {

// One row of CheckFile\XMLKanriList.CSV.
struct KanriListRow {
  std::string kind;        // "C" or "D"
  std::string xmlPath;     // "PHOTO\PHOTO.XML"
  std::string workFolder;  // folder to create in the staging copy, "N" for none
  std::string dtdPath;
  std::string dtdVersion;
  std::string edition;
  std::string companion;
  std::size_t fieldCount = 0;  // fields present on the line
};
// Rows of the table (header skipped, up to "[EOF]"), or nullopt when it cannot be read.
std::optional<std::vector<KanriListRow>> ReadKanriList(const std::filesystem::path& file);

// "BED…" -> "BORING\DATA\BED0000.XML"; "STB"/"STA"/"STS" -> "BORING\TEST\STB0000.XML".
std::string NormaliseKanriPath(const std::string& xmlPath);

}  // namespace varnel::engine
