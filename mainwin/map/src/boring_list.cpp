#include "mainwin/map/boring_list.h"

namespace varnel::mainwin::map {

std::vector<shared::BedFileRecord> ReadBoringList(const std::filesystem::path& bedFile,
                                                  std::string_view boringEdition) {
  if (boringEdition == "H2810") return shared::ReadRecordFile<shared::BedFileRecord>(bedFile).value_or(std::vector<shared::BedFileRecord>{});
  const auto older = shared::ReadRecordFile<shared::BedFileH2012Record>(bedFile);
  return older ? std::vector<shared::BedFileRecord>(older->begin(), older->end())
               : std::vector<shared::BedFileRecord>{};
}

}  // namespace varnel::mainwin::map
