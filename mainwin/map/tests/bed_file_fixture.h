#pragma once
// BedFile.BIN as the boring checkers write it, in the record size of their edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "mainwin/map/boring_list.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::mainwin::map::testing {

// layoutName "BedFile" (828 bytes) or "BedFileH2012" (812); tail bytes of a cut record.
inline void WriteBedFile(const std::filesystem::path& file, const char* layoutName,
                         const std::vector<BoringEntry>& borings, std::size_t tail = 0) {
  const shared::LayoutSpec* layout = shared::FindLayout(layoutName);
  ASSERT_NE(layout, nullptr);
  std::ofstream out(file, std::ios::binary);
  for (const BoringEntry& b : borings) {
    std::vector<std::uint8_t> record(layout->recordSize, 0);
    for (const auto& [field, value] :
         {std::pair{"Data", &b.Data}, std::pair{"BrgName", &b.BrgName}, std::pair{"Keido_H", &b.Keido_H},
          std::pair{"Keido_M", &b.Keido_M}, std::pair{"Keido_S", &b.Keido_S}, std::pair{"Ido_H", &b.Ido_H},
          std::pair{"Ido_M", &b.Ido_M}, std::pair{"Ido_S", &b.Ido_S}}) {
      const shared::FieldSpec* spec = shared::FindField(*layout, field);
      ASSERT_NE(spec, nullptr) << field;
      shared::PutText(record, spec->offset, spec->size, *value);
    }
    // The last field fills its record to the end.
    const shared::FieldSpec* last = shared::FindField(*layout, "TyuzyozuKubun");
    ASSERT_NE(last, nullptr);
    shared::PutText(record, last->offset, last->size, std::string(last->size - 1, 'K'));
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  out << std::string(tail, 'x');
}

}  // namespace varnel::mainwin::map::testing
