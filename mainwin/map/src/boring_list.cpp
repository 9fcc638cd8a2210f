/*
 * Reads the boring work file with the record layout of its edition and returns both layouts as one
 * record type, so callers need not know which was on disk.
 */
#include "mainwin/map/boring_list.h"

namespace varnel::mainwin::map {

using namespace shared::edition_literals;

std::vector<shared::BedFileRecord> ReadBoringList(const std::filesystem::path& bedFile,
                                                  const shared::Edition& boringEdition) {
  if (boringEdition == "H2810"_edition)
    return shared::ReadRecordFile<shared::BedFileRecord>(bedFile).value_or(std::vector<shared::BedFileRecord>{});
  const auto older = shared::ReadRecordFile<shared::BedFileH2012Record>(bedFile);
  // Building from the iterator range converts each older record.
  return older ? std::vector<shared::BedFileRecord>(older->begin(), older->end())
               : std::vector<shared::BedFileRecord>{};
}

}  // namespace varnel::mainwin::map
