#pragma once
// The engine steps the check-run driver calls, in one place, so that each can be wired
// to the engine as it is built. A step that is not wired yet does nothing and lets the
// run go on; none produces results of its own.
#include <string>
#include <vector>

namespace varnel::mainwin {

class RunSteps {
 public:
  virtual ~RunSteps() = default;

  // Run set-up and the medium in hand.
  virtual void PrepareWorkFolder() {}
  virtual void DeleteWorkFolder() {}
  virtual std::string GetIndexKind() { return {}; }
  virtual bool RunMorvathCheck() { return true; }
  virtual bool LoadXmlFileTables() { return true; }
  virtual void ClearLayerCheckTables() {}
  virtual bool LoadRegChkTable() { return true; }
  virtual void ClearFileCountTables() {}
  virtual void ResetCorvBimCimState() {}
  virtual bool WriteFailureReason(const std::string& /*reason*/) { return false; }

  // One medium.
  virtual std::string CheckIndexFile() { return {}; }
  virtual int HandleIndexCheckResult(const std::string& /*result*/) { return 0; }
  virtual void CheckCorvBimCim() {}
  virtual void CopyXmlAndDtdToWork() {}
  virtual void CopyBoringFiles() {}
  virtual void LoadFolderStructure() {}
  virtual void AppendMediaTree() {}
  virtual bool ExistsOnMedia(const std::string& /*xml*/) { return false; }
  virtual bool IsCheckTarget(const std::string& /*xml*/) { return false; }
  virtual bool IsDeferredSubXml(const std::string& /*xml*/) { return false; }
  virtual void RegisterXmlEdition(const std::string& /*mediaNo*/, const std::string& /*xml*/) {}
  virtual std::string CheckXmlVersion(const std::string& /*xml*/) { return {}; }
  virtual int HandlePluginResult(const std::string& /*status*/) { return 0; }
  virtual int FindCheckedXmlMedia(const std::string& /*xml*/) { return 0; }
  // The work copy of the XML (CD\ tree) has the same bytes as the medium's file.
  virtual bool WorkCopyMatchesMedium(const std::string& /*xml*/) { return true; }
  virtual int CheckXmlDtd(const std::string& /*xml*/) { return 0; }
  virtual void CheckDirTable(int /*mediaNo*/) {}
  virtual void GetFileCountMain() {}
  virtual std::vector<std::string> ListReservedNames(const std::string& /*mediaRoot*/,
                                                     const std::string& /*reservedList*/) {
    return {};
  }

  // After the last medium.
  virtual std::string GetXmlEdition(const std::string& /*xml*/) { return "?"; }
  virtual void OpenResultStore() {}
  virtual void CloseResultStore() {}
  virtual void ExemptOptionalFolders() {}
  virtual void ReportMissingDirEntries() {}
  virtual void CheckIndexFolders() {}
  virtual void CheckSurveySubXmls() {}
  virtual void RunFileExistsChecks(const std::string& /*edition*/) {}
  virtual void RunPdfAndLayerChecks() {}
  virtual bool IsBedCheckDue() { return false; }
  virtual void RunBedCheckH2012() {}
  virtual void RunBedCheckH2810() {}
  virtual void CheckBoringSubXmls(const std::string& /*edition*/) {}
  virtual void RunStlistCheck() {}
  virtual void RunSurveyCrossCheck() {}
  virtual void RunBoringFileChecks() {}
  virtual void RunDataSheetCheck() {}
  virtual void LoadDataSheetErrFile() {}
  virtual void CheckUndeclaredItems() {}
  virtual void CheckCorvPathLength() {}
  virtual void AddCorvBimCimMessages() {}
  virtual void LoadErrorDataToGrid() {}
  virtual void ShowPdfResults() {}
  virtual void ShowLayerResults() {}
  virtual void ShowSurveyLayerResults() {}
  virtual void FinishResultGrids() {}
  virtual void RewordDtdNotFound() {}
  virtual bool HasRegistBlockingError() { return true; }
};

}  // namespace varnel::mainwin
