#pragma once
// Findings of the result store into the XML要素内容 list (equal rows folded), the marks
// of every list, the XML構成 row writer and the removal of the work folder.
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace varnel::engine {

struct Engine;

// Fills the XML要素内容 grid from ERRDATA.cds. False when a message table is missing
// (a clear message is shown or written as the failure reason, and CancelFlag is set).
bool LoadErrorDataToGrid(Engine& engine);
// Load the tables unless already loaded; False when the file is missing.
bool LoadErrMsgTable(Engine& engine);
bool LoadTaisyoMsgTable(Engine& engine);
std::string FindErrMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code);
std::string FindTaisyoMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code);

// The shown file name of a store file name ("1INDEX_C.XML" -> "INDEX_C.XML" …).
std::string ListedFileName(const std::string& storeName, const std::string& checkKind);
// Message and explanation of one row for the edition used for lookups.
struct FindingTexts {
  std::string message;
  std::string explanation;
};
FindingTexts BuildFindingTexts(const Engine& engine, const TErrData& row, const std::string& listedName,
                               const std::string& edition);

// Marks every list: 【エラー】 on errors, 【正常】 on a list that ran without findings.
void FinishResultGrids(Engine& engine);
void AddXmlStrcError(Engine& engine, int mediaNo, const std::string& xmlPath, const std::string& message);
// Removes the work folder and everything in it (never anything outside it).
void DeleteWorkFolder(Engine& engine);

}  // namespace varnel::engine
