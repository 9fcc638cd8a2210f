#pragma once
// The folders the management files name for the standard folders: whether each is on the
// media with its management XML and that XML's DTD, the present XMLs and DTDs
// marked declared in the media tree, and a file-structure message for what is missing.
// Runs once after the last medium, for management files of edition H2005 or later.
#include <string>
#include <utility>
#include <vector>

namespace varnel::engine {

struct Engine;

// One folder named by the management file.
struct TFolChkTbl {
  std::string FName;
  std::string TagName;
  std::string FolName;
  std::string XMLName;
  std::string DTDName;
  bool FolExistFlg = false;
  bool XmlExistFlg = false;
  bool DTDExistFlg = false;
};

// The named folders of a run, filled after the last medium; the check of undeclared items
// takes the XMLs and DTDs found there as declared.
using DeclaredFolderTable = std::vector<TFolChkTbl>;

// The folder names the staged PHOTO.XML and SURVEY.XML give (element, text), scanned out
// of the files once after the last medium for both checks that take them: a large photo
// file is read whole for an absent 参考図フォルダ名.
struct StagedFolderTexts {
  std::vector<std::pair<std::string, std::string>> photo;   // 写真フォルダ名, 参考図フォルダ名
  std::vector<std::pair<std::string, std::string>> survey;  // the survey folders (kind D)
};
StagedFolderTexts ReadStagedFolderTexts(const Engine& engine);

// Refills the table.
void CheckIndexFolders(Engine& engine, DeclaredFolderTable& table, const StagedFolderTexts& texts);

// The management XML expected in a named folder ("PHOTO\PHOTO.XML"), empty when none.
std::string GetFolderXmlName(const Engine& engine, const std::string& fName, const std::string& folName);
// The folders a management file ("C" or "D") names that hold a management XML of their own.
const std::vector<std::string>& ManagementXmlFolders(const std::string& kind);
// The DTD of that XML for its recorded edition, empty when none.
std::string GetFolderDtdName(const Engine& engine, const std::string& xmlName);
// The folder holds something staged besides DTDs and bare sub-folders.
bool HasStagedData(const std::string& nativeFolder);

}  // namespace varnel::engine
