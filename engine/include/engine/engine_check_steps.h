#pragma once
// The steps of a check run wired to the engine, with the tables of the checks they run. A
// step whose check is not built yet writes the notice that it did not run
// (engine/checks_not_built.h).
#include "engine/check_steps.h"
#include "engine/corv_bimcim.h"
#include "engine/document_check_runs.h"
#include "engine/engine.h"
#include "engine/file_counts.h"

namespace varnel::engine {

class EngineCheckSteps : public CheckSteps {
 public:
  explicit EngineCheckSteps(Engine& engine) : engine_(engine) {}

  void PrepareWorkFolder() override;
  void DeleteWorkFolder() override;
  std::string GetIndexKind() override;
  bool RunMorvathCheck() override;
  bool WriteFailureReason(const std::string& reason) override;
  bool ExistsOnMedia(const std::string& xml) override;
  // Edition records, the version check with its plug-in call, and the plug-in's status.
  void RegisterXmlEdition(const std::string& mediaNo, const std::string& xml) override;
  std::string CheckXmlVersion(const std::string& xml) override;
  PluginVerdict HandlePluginResult(const std::string& status) override;
  shared::Edition GetXmlEdition(const std::string& xml) override;
  bool IsBedCheckDue() override;
  bool LoadXmlFileTables() override;
  void CopyXmlAndDtdToWork() override;
  void GetFileCountMain() override;
  void ClearFileCountTables() override;
  // The management file, the DTD proof, the directory table and the reserved names.
  std::string CheckIndexFile() override;
  IndexVerdict HandleIndexCheckResult(const std::string& result) override;
  bool IsCheckTarget(const std::string& xml) override;
  int FindCheckedXmlMedia(const std::string& xml) override;
  bool WorkCopyMatchesMedium(const std::string& xml) override;
  DtdVerdict CheckXmlDtd(const std::string& xml) override;
  void CheckDirTable(int mediaNo) override;
  void ExemptOptionalFolders() override;
  void ReportMissingDirEntries() override;
  std::vector<std::string> ListReservedNames(const std::string& mediaRoot, const std::string& reservedList) override;
  // What each medium holds, the existence checks after the last medium, and the path
  // lengths below CORV and BIMCIM.
  void LoadFolderStructure() override;
  void AppendMediaTree() override;
  void RunFileExistsChecks(const shared::Edition& edition) override;
  void RunBoringFileChecks() override;
  void CheckCorvPathLength() override;
  // Registration mode: the rule table (regChkTablePath, empty for the shipped one) and
  // whether the findings block the hand-over.
  bool LoadRegChkTable() override;
  bool HasRegistBlockingError() override;
  // The CORV and BIM/CIM folders of every medium, and their messages after the last.
  void ResetCorvBimCimState() override;
  bool CheckCorvBimCim() override;
  void AddCorvBimCimMessages() override;
  // The checks not built yet: each says that it did not run, where the run reached it.
  void CheckIndexFolders() override;
  void CheckUndeclaredItems() override;
  void CopyBoringFiles() override;
  bool IsDeferredSubXml(const std::string& xml) override;
  void CheckSurveySubXmls() override;
  void RunSurveyCrossCheck() override;
  void RunBedCheckH2012() override;
  void RunBedCheckH2810() override;
  void CheckBoringSubXmls(const shared::Edition& edition) override;
  void RunStlistCheck() override;
  void RunDataSheetCheck() override;
  void LoadDataSheetErrFile() override;
  // The PDF and layer checks after the last medium, and their three result lists.
  void ClearLayerCheckTables() override;
  void RunPdfAndLayerChecks() override;
  void ShowPdfResults() override;
  void ShowLayerResults() override;
  void ShowSurveyLayerResults() override;
  // The findings of the result store and the marks of every list.
  void LoadErrorDataToGrid() override;
  void FinishResultGrids() override;
  void RewordDtdNotFound() override;

  // The file counts of each medium of the run, for the totals view.
  FileCountTables fileCounts;
  // The layer rule tables, the drawing information and the layer results of the run.
  DocumentCheckTables documentChecks;
  // What the media of the run hold of the CORV and BIM/CIM folders.
  CorvBimCimState corvBimCim;
  // Argument 4 of the registration mode, and the rules of its table.
  std::string regChkTablePath;
  std::vector<TRegChk> regChkRules;

 private:
  Engine& engine_;
};

}  // namespace varnel::engine
