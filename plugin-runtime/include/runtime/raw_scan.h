#pragma once
// The plug-ins' scans of an XML's raw CP932 text beside the DOM (shared/raw_scan.h).
#include <filesystem>
#include <string>
#include <string_view>

namespace varnel::runtime {

// "T" or "F": whether the raw text holds text. Throws std::runtime_error when the file
// cannot be opened.
std::string FindInRawFile(const std::filesystem::path& file, std::string_view text);

// Text after the first "<name>" up to the next "<"; "" when absent, unreadable or the
// file is missing.
std::string ReadRawElementValue(std::string_view elementName, const std::filesystem::path& file);

}  // namespace varnel::runtime
