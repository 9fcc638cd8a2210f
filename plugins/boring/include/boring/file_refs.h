#pragma once
// The existence lookup of a work file whose records begin with the boring head (MNo,
// Idx, FMNo, Data): the name looked up is the record's key, by default its Data.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/exists_frame.h"

namespace varnel::boring {

using RecordKey = std::function<std::string(std::span<const std::uint8_t> record)>;

// The key's medium from the folder list; a record whose Data is empty lists nothing.
runtime::ExistsWorkFile ListedFileExists(std::string_view workFile, std::size_t recordSize, std::string_view xml,
                                         std::string_view element, int missingCode, const std::string& folderList,
                                         int mediaCount, RecordKey key = {});

// The Data of a record (text up to its first zero byte).
std::string RecordData(std::span<const std::uint8_t> record);

}  // namespace varnel::boring
