// The sequence of a check run over steps that log their names, with a host that notes
// what the run asks of it.
#include "engine/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "message_capture.h"
#include "platform/atoms.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

// Steps that log their names; a few return what a test sets.
class LoggingSteps : public CheckSteps {
 public:
  std::vector<std::string> log;
  std::string kind = "D";
  std::map<std::string, std::function<void()>> effects;  // run when the step is called
  std::string workFolder;
  Engine* engine = nullptr;
  bool corvTablesPresent = true;

  void Log(const std::string& name) {
    log.push_back(name);
    if (auto it = effects.find(name); it != effects.end()) it->second();
  }
  bool Called(const std::string& name) const { return std::find(log.begin(), log.end(), name) != log.end(); }

  void PrepareWorkFolder() override {
    Log("PrepareWorkFolder");
    fs::create_directories(workFolder);
    engine->state.WorkFolder = (fs::path(workFolder) / "").string();
  }
  void DeleteWorkFolder() override {
    Log("DeleteWorkFolder");
    fs::remove_all(workFolder);
  }
  std::string GetIndexKind() override { Log("GetIndexKind"); return kind; }
  bool RunMorvathCheck() override { Log("RunMorvathCheck"); return true; }
  bool LoadXmlFileTables() override {
    Log("LoadXmlFileTables");
    engine->state.XMLFiles = {{"INDEX_D.XML"}, {"REPORT\\REPORT.XML"}, {"BORING\\BORING.XML"}};
    return true;
  }
  bool WriteFailureReason(const std::string& reason) override { Log("WriteFailureReason:" + reason); return true; }
  std::string CheckIndexFile() override {
    engine->state.MediaNo += 1;
    engine->state.MediaCount = 1;
    Log("CheckIndexFile");  // effects may declare more media
    return {};
  }
  bool CheckCorvBimCim() override {
    Log("CheckCorvBimCim");
    return corvTablesPresent;
  }
  void CopyXmlAndDtdToWork() override { Log("CopyXmlAndDtdToWork"); }
  void CopyBoringFiles() override { Log("CopyBoringFiles"); }
  void LoadFolderStructure() override { Log("LoadFolderStructure"); }
  void AppendMediaTree() override { Log("AppendMediaTree"); }
  bool ExistsOnMedia(const std::string&) override { return true; }
  bool IsCheckTarget(const std::string&) override { return true; }
  std::string CheckXmlVersion(const std::string& xml) override { Log("CheckXmlVersion:" + xml); return {}; }
  std::map<std::string, DtdVerdict> dtdResults;
  DtdVerdict CheckXmlDtd(const std::string& xml) override {
    Log("CheckXmlDtd:" + xml);
    return dtdResults.count(xml) ? dtdResults[xml] : DtdVerdict::ProvenOrNotApplicable;
  }
  void CheckDirTable(int) override { Log("CheckDirTable"); }
  std::vector<std::string> ListReservedNames(const std::string&, const std::string&) override {
    Log("ListReservedNames");
    return {};
  }
  shared::Edition GetXmlEdition(const std::string&) override { return shared::Edition::Parse("R0603"); }
  void CheckIndexFolders() override { Log("CheckIndexFolders"); }
  void CheckSurveySubXmls() override { Log("CheckSurveySubXmls"); }
  void RunFileExistsChecks(const shared::Edition&) override { Log("RunFileExistsChecks"); }
  void RunPdfAndLayerChecks() override { Log("RunPdfAndLayerChecks"); }
  void CheckBoringSubXmls(const shared::Edition&) override { Log("CheckBoringSubXmls"); }
  void RunSurveyCrossCheck() override { Log("RunSurveyCrossCheck"); }
  void RunBoringFileChecks() override { Log("RunBoringFileChecks"); }
  void RunDataSheetCheck() override { Log("RunDataSheetCheck"); }
  void CheckUndeclaredItems() override { Log("CheckUndeclaredItems"); }
  void CheckCorvPathLength() override { Log("CheckCorvPathLength"); }
  void AddCorvBimCimMessages() override { Log("AddCorvBimCimMessages"); }
  void LoadErrorDataToGrid() override { Log("LoadErrorDataToGrid"); }
  void FinishResultGrids() override { Log("FinishResultGrids"); }
  void RewordDtdNotFound() override { Log("RewordDtdNotFound"); }
  void ResetCorvBimCimState() override { Log("ResetCorvBimCimState"); }
  void ClearLayerCheckTables() override { Log("ClearLayerCheckTables"); }
  bool LoadRegChkTable() override { Log("LoadRegChkTable"); return true; }
  void ClearFileCountTables() override { Log("ClearFileCountTables"); }
  IndexVerdict HandleIndexCheckResult(const std::string&) override { return IndexVerdict::CheckMedium; }
  bool IsDeferredSubXml(const std::string&) override { return false; }
  void RegisterXmlEdition(const std::string&, const std::string& xml) override { Log("RegisterXmlEdition:" + xml); }
  PluginVerdict HandlePluginResult(const std::string&) override { return PluginVerdict::GoOn; }
  int FindCheckedXmlMedia(const std::string&) override { return 0; }
  bool WorkCopyMatchesMedium(const std::string&) override { return true; }
  void GetFileCountMain() override { Log("GetFileCountMain"); }
  void ExemptOptionalFolders() override { Log("ExemptOptionalFolders"); }
  void ReportMissingDirEntries() override { Log("ReportMissingDirEntries"); }
  bool IsBedCheckDue() override { return false; }
  void RunBedCheckH2012() override { Log("RunBedCheckH2012"); }
  void RunBedCheckH2810() override { Log("RunBedCheckH2810"); }
  void RunStlistCheck() override { Log("RunStlistCheck"); }
  void LoadDataSheetErrFile() override { Log("LoadDataSheetErrFile"); }
  void ShowPdfResults() override { Log("ShowPdfResults"); }
  void ShowLayerResults() override { Log("ShowLayerResults"); }
  void ShowSurveyLayerResults() override { Log("ShowSurveyLayerResults"); }
  bool registBlocked = true;
  bool HasRegistBlockingError() override { return registBlocked; }
};

// The program around the run: its host calls, and the engine's user interface.
class FakeHost : public CheckRunHost, public NullUserInterface {
 public:
  std::vector<std::string> log;
  bool mediumOk = true;
  std::vector<std::string> reasons;
  bool enabled = true;
  std::vector<std::string> progress;

  bool AskForMedium() override { log.push_back("AskForMedium"); return mediumOk; }
  bool ChooseCheckTargets() override { log.push_back("ChooseCheckTargets"); return true; }
  void RunStarting() override { log.push_back("RunStarting"); }
  void ShowSummaryViews() override { log.push_back("ShowSummaryViews"); }
  void ShowResults(bool) override { log.push_back("ShowResults"); }
  std::vector<bool> handOvers;  // registrationAllowed of each completed run
  void RunCompleted(bool registrationAllowed) override {
    log.push_back("RunCompleted");
    handOvers.push_back(registrationAllowed);
  }

  void ShowProgress(bool visible) override { log.push_back(visible ? "ShowProgress" : "HideProgress"); }
  void SetProgress(const std::string&, const std::string& msg2, const std::string&, int, int) override {
    progress.push_back(msg2);
  }
  void SetMainWindowEnabled(bool on) override { enabled = on; }
  void NoteFailureReason(const std::string& reason) override { reasons.push_back(reason); }
};

// The settings' limit of 0: no limit.
const RunArguments kArguments = ResolveRunArguments(false, {}, "0");

class CheckRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("varnel-check-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    std::ofstream(root / "bin" / kTemplateStoreName) << "store";
    engine = std::make_unique<Engine>(root / "bin", &host);
    steps.engine = engine.get();
    steps.workFolder = (root / "work").string();
    engine->state.WorkFolder = (root / "work" / "").string();
  }
  void TearDown() override {
    platform::Atom atom;
    while ((atom = platform::FindAtom(platform::kStopAtomName)) != 0) platform::DeleteAtom(atom);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Batch(const std::string& pattern) {
    engine->state.BatchMode = true;
    engine->state.BatchIndexPattern = pattern;
    engine->state.IndexFilePath = pattern;
  }

  fs::path root;
  FakeHost host;
  std::unique_ptr<Engine> engine;
  LoggingSteps steps;
  varnel::platform::testing::MessageCapture boxes;
};

TEST_F(CheckRunTest, OneMediumRunsTheStepsInTheirOrder) {
  Batch("/m/INDEX_D.XML");
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Completed);
  const std::vector<std::string> expected = {
      "ResetCorvBimCimState", "GetIndexKind", "RunMorvathCheck", "DeleteWorkFolder", "PrepareWorkFolder",
      "ClearLayerCheckTables", "ClearFileCountTables", "LoadXmlFileTables", "CheckIndexFile", "CheckCorvBimCim",
      "CopyXmlAndDtdToWork", "CopyBoringFiles", "LoadFolderStructure", "AppendMediaTree", "CheckXmlDtd:INDEX_D.XML",
      "CheckXmlVersion:REPORT\\REPORT.XML", "CheckXmlDtd:REPORT\\REPORT.XML", "CheckXmlVersion:BORING\\BORING.XML",
      "CheckXmlDtd:BORING\\BORING.XML", "CheckDirTable", "GetFileCountMain", "ListReservedNames",
      "CheckIndexFolders", "CheckSurveySubXmls", "RunFileExistsChecks", "RunPdfAndLayerChecks",
      "CheckBoringSubXmls", "RunSurveyCrossCheck", "RunBoringFileChecks", "RunDataSheetCheck",
      "LoadDataSheetErrFile", "CheckUndeclaredItems", "CheckCorvPathLength", "AddCorvBimCimMessages",
      "LoadErrorDataToGrid", "ShowPdfResults", "ShowLayerResults", "ShowSurveyLayerResults", "FinishResultGrids",
      "RewordDtdNotFound"};
  EXPECT_EQ(steps.log, expected);
  EXPECT_EQ(host.log, std::vector<std::string>({"ChooseCheckTargets", "RunStarting", "ShowProgress", "HideProgress",
                                                "ShowSummaryViews", "ShowResults", "RunCompleted"}));
  EXPECT_TRUE(host.enabled);
  EXPECT_EQ(engine->state.ErrLimit, "9999");  // a limit of 0 means none
  EXPECT_EQ(engine->state.IndexFilePath, "/m/INDEX_D.XML");
  EXPECT_EQ(engine->state.MediaRoot, "/m/");
  EXPECT_TRUE(fs::exists(root / "work" / kResultStoreName));
  for (bool done : engine->state.TabDone) EXPECT_TRUE(done);
  EXPECT_EQ(engine->grids.captions[0], "ファイル構成: 0 (0) 件");
}

TEST_F(CheckRunTest, CancelDuringTheExistenceChecksShowsTheInterruptedResults) {
  CheckRun run(*engine, host, &steps);
  steps.effects["RunFileExistsChecks"] = [this] { engine->state.CancelFlag = true; };
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  EXPECT_FALSE(steps.Called("RunPdfAndLayerChecks"));
  EXPECT_FALSE(steps.Called("LoadErrorDataToGrid"));
  EXPECT_FALSE(engine->state.TabDone[kTabXmlContents]);
  EXPECT_TRUE(engine->state.TabDone[kTabFileStructure]);
  EXPECT_TRUE(host.enabled);
  // The file-structure check ran and ended normally; the element contents did not.
  EXPECT_EQ(engine->grids[kGridFileStructure].Cell(1, 0), "【正常】正常に終了しました。");
  const auto& contents = engine->grids[kGridElements];
  bool interrupted = false;
  for (const auto& row : contents.cells) {
    for (const auto& cell : row) {
      EXPECT_EQ(cell.find("【正常】"), std::string::npos);
      interrupted = interrupted || cell == "処理が中断されました。";
    }
  }
  EXPECT_TRUE(interrupted);
}

TEST_F(CheckRunTest, AMissingCorvTableEndsTheRunCleanly) {
  Batch("/m/INDEX_D.XML");
  steps.corvTablesPresent = false;
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  EXPECT_FALSE(steps.Called("CopyXmlAndDtdToWork"));
  EXPECT_FALSE(steps.Called("LoadErrorDataToGrid"));
  EXPECT_EQ(host.log.back(), "HideProgress");
  EXPECT_TRUE(host.enabled);
}

TEST_F(CheckRunTest, CancelInsideTheXmlLoopStopsBeforeTheNextXml) {
  CheckRun run(*engine, host, &steps);
  steps.effects["CheckXmlVersion:REPORT\\REPORT.XML"] = [this] { engine->state.CancelFlag = true; };
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  EXPECT_FALSE(steps.Called("CheckXmlDtd:REPORT\\REPORT.XML"));
  EXPECT_FALSE(steps.Called("CheckDirTable"));
}

TEST_F(CheckRunTest, MissingStoreTemplateStopsTheRun) {
  fs::remove(root / "bin" / kTemplateStoreName);
  Batch("/m/INDEX_D.XML");
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  ASSERT_EQ(host.reasons.size(), 1u);
  EXPECT_NE(host.reasons[0].find("ERRDATA_BAK.cds"), std::string::npos);
  EXPECT_TRUE(steps.Called("WriteFailureReason:" + host.reasons[0]));
  EXPECT_FALSE(steps.Called("LoadXmlFileTables"));
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(boxes.texts.empty());  // batch: no box

  // Interactive: a box instead of the reason.
  FakeHost other;
  engine->ui = &other;
  engine->state.BatchMode = false;
  CheckRun interactive(*engine, other, &steps);
  EXPECT_EQ(interactive.Run(kArguments), RunOutcome::Stopped);
  EXPECT_TRUE(other.reasons.empty());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("ERRDATA_BAK.cds"), std::string::npos);
}

TEST_F(CheckRunTest, BatchRejectionWithoutPlaceholderEndsTheRun) {
  Batch("/m/INDEX_D.XML");
  steps.kind = "C";
  steps.effects["CheckIndexFile"] = [this] { engine->state.MediaCount = 2; };
  CheckRun run(*engine, host, &steps);
  // Medium 1 is "C"; the same path again is "D": refused, and no other path can come.
  steps.effects["CheckDirTable"] = [this] { steps.kind = "D"; };
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  ASSERT_EQ(host.reasons.size(), 2u);
  EXPECT_EQ(host.reasons[0], "業務のメディアが挿入されています。工事のメディアを挿入してください。");
  EXPECT_NE(host.reasons[1].find("/m/INDEX_D.XML"), std::string::npos);
}

TEST_F(CheckRunTest, BatchPlaceholderUsesUpANumberPerPass) {
  Batch("/m<>/INDEX_D.XML");
  std::vector<std::string> paths;
  steps.effects["GetIndexKind"] = [&] { paths.push_back(engine->state.IndexFilePath); };
  steps.effects["CheckIndexFile"] = [this] { engine->state.MediaCount = 2; };
  // The second medium is of the other kind once, then right.
  int pass = 0;
  steps.effects["GetIndexKind"] = [&] {
    paths.push_back(engine->state.IndexFilePath);
    steps.kind = ++pass == 2 ? "C" : "D";
  };
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Completed);
  EXPECT_EQ(paths, std::vector<std::string>({"/m1/INDEX_D.XML", "/m2/INDEX_D.XML", "/m3/INDEX_D.XML"}));
}

// The run starts with an empty work folder of its own: one already empty is kept, one that
// holds anything or is a link (to an empty folder, too) is removed first.
TEST_F(CheckRunTest, WorkFolderIsRemovedFirstUnlessItIsAnEmptyFolder) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& work, const fs::path& root);
    bool removed;
  };
  const Case cases[] = {
      {"none", [](const fs::path&, const fs::path&) {}, true},
      {"empty", [](const fs::path& work, const fs::path&) { fs::create_directories(work); }, false},
      {"holding a file",
       [](const fs::path& work, const fs::path&) {
         fs::create_directories(work);
         std::ofstream(work / "ERRDATA.cds") << "old";
       },
       true},
      {"a link to an empty folder",
       [](const fs::path& work, const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", work);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path work = root / "work";
    fs::remove_all(work);
    c.make(work, root);
    steps.log.clear();
    Batch("/m/INDEX_D.XML");
    CheckRun run(*engine, host, &steps);
    run.Run(kArguments);
    EXPECT_EQ(steps.Called("DeleteWorkFolder"), c.removed);
  }
}

TEST_F(CheckRunTest, BatchWithoutManagementFileEndsWithItsReason) {
  Batch("/none/INDEX_D.XML");
  steps.kind = "";
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::Stopped);
  EXPECT_EQ(host.reasons, std::vector<std::string>({"INDEX_C.XMLまたはINDEX_D.XMLがありません。"}));
  EXPECT_FALSE(steps.Called("DeleteWorkFolder"));
}

TEST_F(CheckRunTest, CancelledMediumDialogLeavesNoRun) {
  host.mediumOk = false;
  CheckRun run(*engine, host, &steps);
  EXPECT_EQ(run.Run(kArguments), RunOutcome::NotStarted);
  EXPECT_EQ(steps.log, std::vector<std::string>({"ResetCorvBimCimState"}));
  EXPECT_EQ(host.log, std::vector<std::string>({"AskForMedium"}));
  EXPECT_TRUE(host.enabled);
  EXPECT_FALSE(run.Running());
}

TEST_F(CheckRunTest, RunPreparationClearsALeftOverStopAtom) {
  platform::AddAtom(platform::kStopAtomName);
  platform::AddAtom(platform::kStopAtomName);
  engine->state.CancelFlag = true;
  engine->state.ErrCount = 12;
  CheckRun run(*engine, host, &steps);
  ASSERT_TRUE(run.InitCheckRun());
  EXPECT_EQ(platform::FindAtom(platform::kStopAtomName), 0);
  EXPECT_FALSE(engine->state.CancelFlag);
  EXPECT_EQ(engine->state.ErrCount, 0);
  EXPECT_FALSE(host.enabled);
}

// The registration mode reads its rules, runs no PDF or layer check, and offers "登録" only
// when nothing blocks it.
TEST_F(CheckRunTest, RegistrationModeOffersTheHandOverOnlyWhenNothingBlocksIt) {
  struct Case {
    bool registration;
    bool blocked;
    bool allowed;
  };
  const Case cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.registration) + std::to_string(c.blocked));
    LoggingSteps run;
    run.engine = engine.get();
    run.workFolder = steps.workFolder;
    run.registBlocked = c.blocked;
    FakeHost fresh;
    engine->ui = &fresh;
    Batch("/m/INDEX_D.XML");
    CheckRun checkRun(*engine, fresh, &run);
    ASSERT_EQ(checkRun.Run(ResolveRunArguments(c.registration, {}, "0")), RunOutcome::Completed);
    EXPECT_EQ(run.Called("LoadRegChkTable"), c.registration);
    EXPECT_EQ(run.Called("RunPdfAndLayerChecks"), !c.registration);
    EXPECT_EQ(fresh.handOvers, std::vector<bool>{c.allowed});
  }
  engine->ui = &host;
}

// The limit of findings the run was started with holds for its lists.
TEST_F(CheckRunTest, TheLimitOfTheRunsArgumentsHoldsForTheRun) {
  Batch("/m/INDEX_D.XML");
  CheckRun run(*engine, host, &steps);
  ASSERT_EQ(run.Run(ResolveRunArguments(false, {}, "20")), RunOutcome::Completed);
  EXPECT_EQ(engine->state.ErrLimit, "20");
}

TEST_F(CheckRunTest, DtdMessagesCarryTheMediumOnlyForSeveralMedia) {
  struct Case {
    int mediaCount;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, "REPORT\\REPORT.XMLのDTDが存在しないか正しくありません。"},
      {2, "メディア番号1:REPORT\\REPORT.XMLのDTDが存在しないか正しくありません。"},
  };
  for (const Case& c : cases) {
    FakeHost fresh;
    LoggingSteps run;
    run.engine = engine.get();
    run.workFolder = steps.workFolder;
    run.dtdResults["REPORT\\REPORT.XML"] = DtdVerdict::MissingOrWrong;
    run.effects["CheckIndexFile"] = [&] { engine->state.MediaCount = c.mediaCount; };
    // A second medium is not offered: its dialog is cancelled and the stop confirmed.
    run.effects["CheckDirTable"] = [&] { fresh.mediumOk = false; };
    boxes.answers = {platform::BoxResult::Yes};
    engine->ui = &fresh;
    CheckRun checkRun(*engine, fresh, &run);
    checkRun.Run(kArguments);
    const auto& grid = engine->grids[kGridFileStructure];
    ASSERT_GE(grid.RowCount(), 2u);
    EXPECT_EQ(grid.Cell(1, 0), c.message) << c.mediaCount;
  }
}

// The boring DTD rows of every medium stay in the run's table: a DTD missing beside a data
// file of medium 1 is told once, under medium 1, and not again when medium 2 gets to its
// BORING.XML; a DTD missing on medium 2 is told under medium 2.
TEST_F(CheckRunTest, MissingBoringDtdIsToldOnceUnderItsMedium) {
  Batch("/m<>/INDEX_D.XML");
  steps.effects["CheckIndexFile"] = [this] { engine->state.MediaCount = 2; };
  steps.effects["CopyBoringFiles"] = [this] {
    auto& rows = engine->state.BrgSitChkDtdFiles;
    TBrgSitChkDtdFiles row;
    row.MediaNo = engine->state.MediaNo;
    row.DTDFullName = row.MediaNo == 1 ? "BORING\\TEST\\BRG0001\\T_IND_02.DTD" : "BORING\\DATA\\BED0400.DTD";
    rows.push_back(row);
    row.boolExist = true;
    row.DTDFullName = "BORING\\TEST\\BRG0001\\B1311_02.DTD";
    rows.push_back(row);
  };
  CheckRun run(*engine, host, &steps);
  ASSERT_EQ(run.Run(kArguments), RunOutcome::Completed);
  std::vector<std::string> messages;
  const auto& grid = engine->grids[kGridFileStructure];
  for (std::size_t row = 1; row < grid.RowCount(); ++row) messages.push_back(grid.Cell(row, 0));
  EXPECT_EQ(messages, (std::vector<std::string>{"メディア番号1:BORING\\TEST\\BRG0001\\T_IND_02.DTDが存在しません。",
                                                "メディア番号2:BORING\\DATA\\BED0400.DTDが存在しません。"}));
}

}  // namespace
}  // namespace varnel::engine
