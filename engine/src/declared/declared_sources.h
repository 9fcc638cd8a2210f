#pragma once
// What the management files declare, as the plug-ins left it in the work folder: the
// element texts of the management file, the added drawing sub-folders, the photo and
// survey folder elements and the survey folder paths. The declared-folder and the
// undeclared-item checks both read them; a work file that is absent declares nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// (element, value) of every record of MasterIdxData.BIN whose value is not empty.
std::vector<std::pair<std::string, std::string>> ReadIndexElements(const Engine& engine);

// The non-empty names of a drawing sub-folder list (DrawSubFolderFile.BIN …); nullopt when
// the file does not exist.
std::optional<std::vector<std::string>> ReadDrawingSubFolders(const Engine& engine, const std::string& workFile);

// "DrawSubFolderFile.BIN" and its drawing folder for kind D; the DRAWINGS and DRAWINGF
// pairs for kind C.
struct DrawingSubFolderList {
  const char* workFile;
  const char* folder;   // "DRAWINGS"
  const char* xmlName;  // "DRAWINGS\DRAWINGS.XML"
};
std::vector<DrawingSubFolderList> DrawingSubFolderLists(const Engine& engine);

// The non-empty texts of 写真フォルダ名 and 参考図フォルダ名 of the staged PHOTO.XML, as
// (element, text).
std::vector<std::pair<std::string, std::string>> PhotoFolderTexts(const Engine& engine);

// The survey folder elements of the staged SURVEY.XML in their order, the terrain element
// chosen by the management file's edition, as (element, text) with non-empty texts.
std::vector<std::pair<std::string, std::string>> SurveyFolderTexts(const Engine& engine);

// (element, path) of every record of SurvPathFile.BIN with a non-empty path.
std::vector<std::pair<std::string, std::string>> ReadSurveyPaths(const Engine& engine);

// The recorded edition of the run's management file.
shared::Edition IndexEdition(const Engine& engine);

}  // namespace varnel::engine
