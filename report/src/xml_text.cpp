/*
 * Takes element texts and the DTD name out of XML files through the shared scanners and shapes
 * them into plain strings, from one of which, the guideline element, the edition is derived.
 */
#include "report/xml_text.h"

#include "shared/edition_guidelines.h"
#include "shared/folder_layout.h"
#include "shared/raw_scan.h"

namespace varnel::report {

namespace fs = std::filesystem;

std::string ReadXmlElementText(const std::string& name, const fs::path& file, std::size_t blockSize) {
  return shared::ScanElementText(file, name, blockSize).value;
}

std::optional<std::vector<std::string>> ReadXmlElementTexts(const std::vector<std::string>& names, const fs::path& file,
                                                            std::size_t blockSize) {
  const auto found = shared::ScanElementTexts(file, names, blockSize);
  // A failed scan stays distinct from an element without values, which gives an empty string in
  // the result.
  if (!found) return std::nullopt;
  std::vector<std::string> joined;
  for (const auto& values : *found) {
    std::string text;
    // The separator depends on the text so far, not on the position: "A", "B" give "A、B", while
    // "", "B" give just "B".
    for (const auto& value : values) text += (text.empty() ? "" : "、") + value;
    joined.push_back(std::move(text));
  }
  return joined;
}

std::string GetDoctypeDtdName(const fs::path& file) {
  const auto name = shared::ScanQuotedValue(
      file, shared::QuotedValueScan{{"!DOCTYPE constdata SYSTEM", "!DOCTYPE gyomudata SYSTEM"}, false, false,
                                    shared::kQuotedValueBlock});
  // A value not marked closed is dropped, so callers get the same empty string as when nothing
  // matched.
  return name && name->closed ? name->value : std::string();
}

std::string GetEditionFromStandardElement(const fs::path& workFolder, const std::string& xmlPath,
                                          const std::string& defaultEdition) {
  // The text is read from the staged path under the work folder, but the edition lookup below gets
  // xmlPath as it was passed in.
  const std::string value =
      ReadXmlElementText("適用要領基準", shared::work::StagedPath(workFolder, xmlPath));
  return shared::EditionOfGuideline(xmlPath, value, defaultEdition, shared::GuidelineReader::Report);
}

}  // namespace varnel::report
