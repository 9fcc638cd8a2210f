#pragma once
// The engine steps a check run calls, in one place: the seam its sequence is tested
// through. The engine implements each (EngineCheckSteps), a step whose check is not built
// yet says so on stderr (engine/checks_not_built.h), and the tests of the sequence fake them.
#include <string>
#include <vector>

#include "engine/check_verdicts.h"
#include "shared/edition.h"

namespace varnel::engine {

class CheckSteps {
 public:
  virtual ~CheckSteps() = default;

  // Run set-up and the medium in hand.
  virtual void PrepareWorkFolder() = 0;
  virtual void DeleteWorkFolder() = 0;
  virtual std::string GetIndexKind() = 0;
  virtual bool RunMorvathCheck() = 0;
  virtual bool LoadXmlFileTables() = 0;
  virtual void ClearLayerCheckTables() = 0;
  virtual bool LoadRegChkTable() = 0;
  virtual void ClearFileCountTables() = 0;
  virtual void ResetCorvBimCimState() = 0;
  virtual bool WriteFailureReason(const std::string& reason) = 0;

  // One medium.
  virtual std::string CheckIndexFile() = 0;
  virtual IndexVerdict HandleIndexCheckResult(const std::string& result) = 0;
  // False when the run must end (a table of the check is missing; already reported).
  virtual bool CheckCorvBimCim() = 0;
  virtual void CopyXmlAndDtdToWork() = 0;
  virtual void CopyBoringFiles() = 0;
  virtual void LoadFolderStructure() = 0;
  virtual void AppendMediaTree() = 0;
  virtual bool ExistsOnMedia(const std::string& xml) = 0;
  virtual bool IsCheckTarget(const std::string& xml) = 0;
  virtual bool IsDeferredSubXml(const std::string& xml) = 0;
  virtual void RegisterXmlEdition(const std::string& mediaNo, const std::string& xml) = 0;
  virtual std::string CheckXmlVersion(const std::string& xml) = 0;
  virtual PluginVerdict HandlePluginResult(const std::string& status) = 0;
  virtual int FindCheckedXmlMedia(const std::string& xml) = 0;
  // The work copy of the XML (CD\ tree) has the same bytes as the medium's file.
  virtual bool WorkCopyMatchesMedium(const std::string& xml) = 0;
  virtual DtdVerdict CheckXmlDtd(const std::string& xml) = 0;
  virtual void CheckDirTable(int mediaNo) = 0;
  virtual void GetFileCountMain() = 0;
  virtual std::vector<std::string> ListReservedNames(const std::string& mediaRoot, const std::string& reservedList) = 0;

  // After the last medium.
  virtual shared::Edition GetXmlEdition(const std::string& xml) = 0;
  virtual void ExemptOptionalFolders() = 0;
  virtual void ReportMissingDirEntries() = 0;
  virtual void CheckIndexFolders() = 0;
  virtual void CheckSurveySubXmls() = 0;
  virtual void RunFileExistsChecks(const shared::Edition& edition) = 0;
  virtual void RunPdfAndLayerChecks() = 0;
  virtual bool IsBedCheckDue() = 0;
  virtual void RunBedCheckH2012() = 0;
  virtual void RunBedCheckH2810() = 0;
  virtual void CheckBoringSubXmls(const shared::Edition& edition) = 0;
  virtual void RunStlistCheck() = 0;
  virtual void RunSurveyCrossCheck() = 0;
  virtual void RunBoringFileChecks() = 0;
  virtual void RunDataSheetCheck() = 0;
  virtual void LoadDataSheetErrFile() = 0;
  virtual void CheckUndeclaredItems() = 0;
  virtual void CheckCorvPathLength() = 0;
  virtual void AddCorvBimCimMessages() = 0;
  virtual void LoadErrorDataToGrid() = 0;
  virtual void ShowPdfResults() = 0;
  virtual void ShowLayerResults() = 0;
  virtual void ShowSurveyLayerResults() = 0;
  virtual void FinishResultGrids() = 0;
  virtual void RewordDtdNotFound() = 0;
  virtual bool HasRegistBlockingError() = 0;
};

}  // namespace varnel::engine
