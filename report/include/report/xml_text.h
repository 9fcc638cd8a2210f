#pragma once
// Values of a management file read straight from its bytes, without an XML parser, so
// that large files and files that do not parse can still be read.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/raw_scan.h"

namespace varnel::report {

inline constexpr std::size_t kElementBlockSize = shared::kReportElementBlock;

// Content of the first <name> (no attributes, with case) up to the next "<"; UTF-8.
// Empty when absent or unreadable. Character references are kept as written.
std::string ReadXmlElementText(const std::string& name, const std::filesystem::path& file,
                               std::size_t blockSize = kElementBlockSize);
// For each name every occurrence joined with "、"; nullopt when reading failed.
std::optional<std::vector<std::string>> ReadXmlElementTexts(const std::vector<std::string>& names,
                                                            const std::filesystem::path& file,
                                                            std::size_t blockSize = kElementBlockSize);
// The DTD file name of "!DOCTYPE constdata SYSTEM" / "!DOCTYPE gyomudata SYSTEM"; empty when none.
std::string GetDoctypeDtdName(const std::filesystem::path& file);
// Edition named by 適用要領基準 of workFolder\CD\<xmlPath>, else defaultEdition.
std::string GetEditionFromStandardElement(const std::filesystem::path& workFolder, const std::string& xmlPath,
                                          const std::string& defaultEdition);

}  // namespace varnel::report
