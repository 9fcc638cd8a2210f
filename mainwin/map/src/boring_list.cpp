#include "mainwin/map/boring_list.h"

#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::mainwin::map {

std::vector<BoringEntry> ReadBoringList(const std::filesystem::path& bedFile, std::string_view boringEdition) {
  const shared::LayoutSpec* layout = shared::FindLayout(boringEdition == "H2810" ? "BedFile" : "BedFileH2012");
  std::vector<BoringEntry> borings;
  if (!layout) return borings;
  const auto records = shared::ReadRecords(bedFile, layout->recordSize);
  if (!records) return borings;
  const auto text = [layout](const std::vector<std::uint8_t>& record, std::string_view name) {
    const shared::FieldSpec* field = shared::FindField(*layout, name);
    return field ? shared::GetText(record, field->offset, field->size) : std::string();
  };
  for (const auto& record : *records) {
    borings.push_back({text(record, "Data"), text(record, "BrgName"), text(record, "Keido_H"),
                       text(record, "Keido_M"), text(record, "Keido_S"), text(record, "Ido_H"), text(record, "Ido_M"),
                       text(record, "Ido_S")});
  }
  return borings;
}

}  // namespace varnel::mainwin::map
