#pragma once
// Media of one edition for the batch runs of the edition tests: a probe of the program
// folder as a management file with the guideline of its edition, beside its DTD, and a
// sample set's management file turned into another edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/text_parts.h"
#include "shared/edition_registry.h"

namespace varnel::report::testing {

inline std::string ReadUtf8(const std::filesystem::path& file) {
  return platform::Cp932ToUtf8(platform::ReadFileBytes(file.string()).value_or(""));
}

inline void WriteCp932(const std::filesystem::path& file, const std::string& utf8) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << platform::Utf8ToCp932(utf8);
}

// Places the probe of a file's edition at its path on the medium, with the DTD the edition
// names at the DTD's path; an index file's probe declares the edition's guideline.
inline void PlaceProbe(const std::filesystem::path& program, const std::filesystem::path& medium,
                       std::string_view xmlPath, const shared::EditionRow& row) {
  std::string probe = ReadUtf8(program / "XML" / row.probe);
  ASSERT_FALSE(probe.empty()) << row.probe;
  if (!row.guideline.empty()) {
    probe = platform::ReplaceAll(probe, "<適用要領基準>1</適用要領基準>", "<適用要領基準>" + std::string(row.guideline) + "</適用要領基準>");
  }
  const auto windows = [](std::string_view rel) { return platform::ReplaceAll(std::string(rel), "\\", "/"); };
  WriteCp932(medium / windows(xmlPath), probe);
  std::filesystem::copy_file(program / "DtdLib" / platform::FileNamePart(row.dtd), medium / windows(row.dtd),
                             std::filesystem::copy_options::overwrite_existing);
}

// A copy of a sample's medium whose management file's texts are replaced (guideline, DTD
// name and version), with the DTD it then names from the program folder in place of its own.
inline void EditionOfSample(const std::filesystem::path& sampleMedium, const std::filesystem::path& medium,
                            const std::filesystem::path& program, const std::string& indexName,
                            const std::vector<std::pair<std::string, std::string>>& replaced,
                            const std::string& oldDtd, const std::string& newDtd) {
  std::filesystem::remove_all(medium);
  std::filesystem::copy(sampleMedium, medium, std::filesystem::copy_options::recursive);
  std::string index = ReadUtf8(medium / indexName);
  for (const auto& [from, to] : replaced) {
    ASSERT_NE(index.find(from), std::string::npos) << from;
    index = platform::ReplaceAll(index, from, to);
  }
  WriteCp932(medium / indexName, index);
  if (oldDtd != newDtd) {
    std::filesystem::remove(medium / oldDtd);
    std::filesystem::copy_file(program / "DtdLib" / newDtd, medium / newDtd);
  }
}

}  // namespace varnel::report::testing
