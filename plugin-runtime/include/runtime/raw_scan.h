#pragma once
// Scans of an XML's raw CP932 text beside the DOM: whether it holds a text, the value of
// one element, the DTD version attribute. Fixed blocks, first hit wins.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::runtime {

// "T" or "F" (1024-byte blocks, each converted on its own, the end carried into the next).
// Throws std::runtime_error when the file cannot be opened.
std::string FindInRawFile(const std::filesystem::path& file, std::string_view text);

// Text after the first "<name>" up to the next "<"; "" when absent or the file is missing.
std::string ReadRawElementValue(std::string_view elementName, const std::filesystem::path& file);

// Value of the first DTD_VERSION="…" (any case); nullopt when absent.
std::optional<std::string> ScanDtdVersion(const std::filesystem::path& file);

// True when the raw text holds "<DTDバージョン>".
bool HasDtdVersionElement(const std::filesystem::path& file);

}  // namespace varnel::runtime
