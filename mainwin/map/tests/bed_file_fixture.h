#pragma once
// BedFile.BIN as the boring checkers write it, in the record size of their edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/record_layouts.h"

namespace varnel::mainwin::map::testing {

// A boring with its position as "degrees minutes seconds".
inline shared::BedFileRecord Boring(const std::string& name, const std::string& lat, const std::string& lon,
                                    const std::string& data = "BED0001.XML") {
  shared::BedFileRecord b;
  b.data = data, b.brgName = name;
  std::istringstream la(lat), lo(lon);
  la >> b.idoH >> b.idoM >> b.idoS;
  lo >> b.keidoH >> b.keidoM >> b.keidoS;
  b.kubun = std::string(40, 'K');  // fills its field to the end of the record, cut to fit
  return b;
}

// Record: shared::BedFileRecord (828 bytes) or shared::BedFileH2012Record (812); tail
// bytes of a cut record after the whole ones.
template <class Record>
void WriteBedFile(const std::filesystem::path& file, const std::vector<shared::BedFileRecord>& borings,
                  std::size_t tail = 0) {
  std::vector<Record> records;
  for (const auto& b : borings) {
    Record r;
    static_cast<shared::BedFileRecord&>(r) = b;
    records.push_back(r);
  }
  ASSERT_TRUE(shared::WriteRecordFile(file, records));
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(tail, 'x');
}

}  // namespace varnel::mainwin::map::testing
