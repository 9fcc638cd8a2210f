/*
 * Wraps the shared raw-file scans, turning their results into plain strings or an exception.
 */
#include "runtime/raw_scan.h"

#include <stdexcept>

#include "shared/raw_scan.h"

namespace varnel::runtime {

std::string FindInRawFile(const std::filesystem::path& file, std::string_view text) {
  const auto found = shared::ContainsRawText(file, text);
  // An empty result throws, so "F" says the file was searched without a match.
  if (!found) throw std::runtime_error("ファイル " + file.string() + " を開けません。");
  return *found ? "T" : "F";
}

std::string ReadRawElementValue(std::string_view elementName, const std::filesystem::path& file) {
  return shared::ScanElementText(file, elementName).value;
}

}  // namespace varnel::runtime
