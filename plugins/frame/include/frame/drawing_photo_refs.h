#pragma once
// What the meeting records name in the work files of the drawing and photo checkers: a
// drawing by its file name in the lists of DRAWINGF and DRAWINGS, a photo by its serial
// number. Both lists hold the records of the last drawing and photo checks of the run.
#include <filesystem>
#include <optional>
#include <string_view>

namespace varnel::frame {

// Whether DrawingFFile.BIN, or else DrawingSFile.BIN, holds a drawing whose path ends in
// this file name (exactly, the text after the path's last "\"); nullopt when neither list
// exists (no drawing XML of those folders was checked).
std::optional<bool> DrawingListsHoldFileName(const std::filesystem::path& workFolder, std::string_view fileName);

// Whether PhotoSFile.BIN holds this serial number exactly; nullopt when it does not exist.
std::optional<bool> PhotoSerialListed(const std::filesystem::path& workFolder, std::string_view serial);

}  // namespace varnel::frame
