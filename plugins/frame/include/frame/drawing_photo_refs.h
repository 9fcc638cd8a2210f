#pragma once
// What the meeting records name in the work files of the drawing and photo checkers: a
// drawing by its file name in the lists of DRAWINGF and DRAWINGS, a photo by its serial
// number. Both lists hold the records of the last drawing and photo checks of the run.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace varnel::frame {

// Whether DrawingFFile.BIN, or else DrawingSFile.BIN, holds a drawing whose path ends in
// this file name (exactly, the text after the path's last "\"); nullopt when neither list
// exists (no drawing XML of those folders was checked).
std::optional<bool> DrawingListsHoldFileName(const std::filesystem::path& workFolder, std::string_view fileName);

// 図面ファイル名 as the drawing checker keeps it: without TAB, LF and CR, then trimmed.
std::string NormaliseDrawingFileName(std::string_view value);

// The file names (each the text after its last "\") of the drawings a drawing management
// file lists in its 図面ファイル名 elements, read without its DTD; nullopt when the file
// cannot be read or is no well-formed XML. A read broken off for want of memory or by a
// read error throws, which fails the export.
std::optional<std::set<std::string>> ListedDrawingFileNames(const std::filesystem::path& xml);

// Whether PhotoSFile.BIN holds this serial number exactly; nullopt when it does not exist.
std::optional<bool> PhotoSerialListed(const std::filesystem::path& workFolder, std::string_view serial);

}  // namespace varnel::frame
