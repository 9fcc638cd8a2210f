#pragma once
// Run set-up: the work folder, the kind of the set, the table of XMLs and DTDs of the
// kind, the staging copy under CD\, and the repair of the staged management file.
#include <string>
#include <vector>

namespace varnel::engine {

struct Engine;

// Sets TempFolder and WorkFolder and creates the work folder. False (with a Japanese
// message in *error) when no safe temporary folder can be had.
bool PrepareWorkFolder(Engine& engine, std::string* error = nullptr);
// "D", "C" or "" from the management file present under MediaRoot.
std::string GetIndexKind(const Engine& engine);
// Fills XMLFiles and DTDFiles for CheckKind, and workCdFolders with the folders of the
// staging copy under CD\ (no-op when already filled: the run keeps them for every medium).
bool LoadXmlFileTables(Engine& engine, std::vector<std::string>& workCdFolders);
void CopyXmlAndDtdToWork(Engine& engine, const std::vector<std::string>& workCdFolders);
// The file is on the medium in hand as a regular file (a pipe, a dangling link or a link out
// of the medium is no file there).
bool ExistsOnMedia(const Engine& engine, const std::string& windowsRel);
void PatchRegisterOrgFolderInfo(Engine& engine);
int FindAllCaseless(const std::string& text, const std::string& pattern);

}  // namespace varnel::engine
