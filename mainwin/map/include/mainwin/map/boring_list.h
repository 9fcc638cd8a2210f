#pragma once
// The borings of the boring checkers' work file BedFile.BIN, as the location map reads them.
#include <filesystem>
#include <vector>

#include "shared/edition.h"
#include "shared/record_layouts.h"

namespace varnel::mainwin::map {

// Records of 828 bytes when the edition of BORING\BORING.XML is H2810, else of 812, up to
// the first short one. Empty when the file is absent or unreadable (no borings to show).
std::vector<shared::BedFileRecord> ReadBoringList(const std::filesystem::path& bedFile,
                                                  const shared::Edition& boringEdition);

}  // namespace varnel::mainwin::map
