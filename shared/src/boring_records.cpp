/*
 * Encodes and decodes a bed file record in one of two layouts, chosen by record size:
 * kBedFileSizeH2012 selects the H2012 layout, other sizes the plain one.
 */
#include "shared/boring_records.h"

namespace varnel::shared {

std::vector<std::uint8_t> EncodeBedFile(const BedFileRecord& r, std::size_t recordSize) {
  return recordSize == kBedFileSizeH2012 ? Encode(BedFileH2012Record{r}) : Encode(r);
}

BedFileRecord DecodeBedFile(std::span<const std::uint8_t> bytes, std::size_t recordSize) {
  if (recordSize == kBedFileSizeH2012) {
    BedFileH2012Record r;
    Decode(bytes, r);
    return r;
  }
  BedFileRecord r;
  Decode(bytes, r);
  return r;
}

}  // namespace varnel::shared
