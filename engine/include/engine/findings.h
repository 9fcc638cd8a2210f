#pragma once
// Findings of the result store into the XML要素内容 list (equal rows folded), the marks
// of every list, the XML構成 row writer and the removal of the work folder.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/finding.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// Fills the XML要素内容 grid from ERRDATA.cds. False when ERRDATA.cds cannot be read, or a
// message table is missing or lacks the text of a finding (a clear message is shown or
// written as the failure reason, and CancelFlag is set): the run then stops.
bool LoadErrorDataToGrid(Engine& engine);
// Load the tables unless already loaded; False when the file is missing.
bool LoadErrMsgTable(Engine& engine);
bool LoadTaisyoMsgTable(Engine& engine);
std::string FindErrMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code);
std::string FindTaisyoMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code);

// The shown file name of a store file name ("1INDEX_C.XML" -> "INDEX_C.XML" …).
std::string ListedFileName(const std::string& storeName, const std::string& checkKind);
// One row of the store as the list shows it: the id of its finding (a generic code by what it
// says, any other by its file key and code), its message and its explanation, in the edition
// used for lookups. Nullopt when the catalogue, or the message table it names, has no message
// for the id in that edition: the run is then failed with a reason naming the id.
struct ElementFinding {
  std::string id;
  std::string message;
  std::string explanation;
};
std::optional<ElementFinding> ElementFindingOf(Engine& engine, const TErrData& row, const std::string& listedName,
                                               const shared::Edition& edition);

// Marks every list: 【エラー】 on errors, 【正常】 on a list that ran without findings.
void FinishResultGrids(Engine& engine);
// A finding of the XML構成 list (with the limit of findings); markNow marks it at once, for a
// list shown before the run marks its lists (the run the management file stops).
void AddXmlStrcFinding(Engine& engine, int mediaNo, const std::string& xmlPath, const Finding& finding,
                       bool markNow = false);
// Removes the work folder and everything in it (never anything outside it).
void DeleteWorkFolder(Engine& engine);

}  // namespace varnel::engine
