/*
 * Empties what an earlier run left in the lists, counters and texts; CheckKind must already be
 * set, as the reset reads it.
 */
#include "engine/engine_state.h"

#include "engine/run_arguments.h"

namespace varnel::engine {

void EngineState::ResetForRun(const std::string& errLimitSetting) {
  for (auto& list : FolderFileList) list.clear();
  DirChkTbl.clear();
  PDFErrTbl.clear();
  PdfFindingCounts.Clear();
  StrcErrTbl.clear();
  XMLFiles.clear();
  DTDFiles.clear();
  WorkCdFolders.clear();
  BrgSitChkDtdFiles.clear();
  ChkXMLFileStacTbl.clear();
  CancelFlag = false;
  ErrCount = 0;
  ErrLimit = FindingsLimitOf(errLimitSetting);
  TabDone = {};
  // Has to follow the wipe above; for kind "C" the tab starts as done.
  TabDone[kTabPdf] = (CheckKind == "C");
  IndexCDtdWrong = false;
  FirstBoringSubEdition.clear();
  CimGuideText.clear();
  CorvBasisText.clear();
}

}  // namespace varnel::engine
