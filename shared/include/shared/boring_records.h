#pragma once
// BedFile.BIN in the record size of the plug-in's edition: 828 bytes in OrtaB (H2810),
// 812 in OrtaA (H2012); every reader uses the size of the edition.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/record_layouts.h"

namespace varnel::shared {

inline constexpr std::size_t kBedFileSizeH2810 = kRecordSize<BedFileRecord>;
inline constexpr std::size_t kBedFileSizeH2012 = kRecordSize<BedFileH2012Record>;

std::vector<std::uint8_t> EncodeBedFile(const BedFileRecord& r, std::size_t recordSize);
BedFileRecord DecodeBedFile(std::span<const std::uint8_t> bytes, std::size_t recordSize);

}  // namespace varnel::shared
