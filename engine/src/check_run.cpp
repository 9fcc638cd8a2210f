#include "engine/check_run.h"

#include <filesystem>
#include <system_error>

#include "engine/boring_runs.h"
#include "engine/checks_not_built.h"
#include "engine/compatibility.h"
#include "engine/declared_folders.h"
#include "engine/deferred_sub_xml.h"
#include "engine/dtd_proof.h"
#include "engine/editions.h"
#include "engine/existence_runs.h"
#include "engine/findings.h"
#include "engine/folder_structure.h"
#include "engine/index_check.h"
#include "engine/outside_scan.h"
#include "engine/pdf_inspect.h"
#include "engine/plugin_calls.h"
#include "engine/registration.h"
#include "engine/result_grids.h"
#include "engine/reserved_names.h"
#include "engine/staging.h"
#include "engine/survey_runs.h"
#include "engine/undeclared_items.h"
#include "platform/atoms.h"
#include "platform/hooks.h"
#include "platform/medium_file.h"
#include "platform/memory_files.h"
#include "platform/paths.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"
#include "shared/result_store.h"

namespace varnel::engine {

namespace fs = std::filesystem;
using namespace shared::edition_literals;

namespace {

constexpr const char* kChecking = "チェック中";
constexpr const char* kExistenceCheck = "ファイルの存在チェック中";
constexpr const char* kNoIndexText = "INDEX_C.XMLまたはINDEX_D.XMLがありません。";

using platform::ReplaceAll;

bool FolderHoldsAnything(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::exists(folder, ec)) return false;
  return !fs::is_empty(folder, ec) || ec;
}

// Empties the work folder in place when it is a folder of its own (no link) inside the
// temporary folder: what the choice of the targets left there goes, and the folder stays,
// since removing a folder and making it again costs more than a small run's checks on some
// file systems. False when it is anything else, which must then be removed whole.
bool EmptyOwnFolder(Engine& engine) {
  const auto& st = engine.state;
  if (st.WorkFolder.empty() || st.TempFolder.empty()) return false;
  std::error_code ec;
  // WorkFolder ends with a separator; the folder itself is its parent path, never the
  // temporary folder itself.
  const fs::path path = fs::path(st.WorkFolder).parent_path();
  if (path == fs::path(st.TempFolder).parent_path() ||
      fs::symlink_status(path, ec).type() != fs::file_type::directory || ec) {
    return false;
  }
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) return false;
  // The confined delete never follows a link out of the temporary folder.
  for (const fs::path& entry : entries) platform::RemoveTreeWithin(fs::path(st.TempFolder), entry);
  platform::memory_files::EraseBelow(path);
  ForgetVersionRecords(engine);
  return true;
}

// The work copy of the XML (CD\ tree) has the same bytes as the medium's file.
bool WorkCopyMatchesMedium(const Engine& engine, const std::string& xml) {
  const auto onMedium = MediumFileOf(engine.state, xml);
  return onMedium.ok() && FilesEqual(engine.WorkCdPath(xml), ScanCopyOf(engine, xml, onMedium).value_or(onMedium.path));
}

}  // namespace

CheckRun::MainWindowLock::MainWindowLock(Engine& engine) : engine_(engine) { engine_.Ui().SetMainWindowEnabled(false); }
CheckRun::MainWindowLock::~MainWindowLock() { engine_.Ui().SetMainWindowEnabled(true); }

CheckRun::ActiveRun::ActiveRun(CheckRun& run) : run_(run) { run_.running_ = true; }
CheckRun::ActiveRun::~ActiveRun() {
  run_.windowLock_.reset();
  run_.running_ = false;
}

CheckRun::CheckRun(Engine& engine, CheckRunHost& host) : engine_(engine), host_(host) {}

void CheckRun::Fail(const std::string& text) {
  if (engine_.IsBatch()) {
    WriteFailureReason(engine_, text);  // notes it to the interface, too
    return;
  }
  platform::ShowMessage(text, platform::BoxIcon::Error);
}

void CheckRun::Interrupted() {
  host_.RunStopping();
  ShowInterruptedResults(engine_);
  engine_.Ui().ShowProgress(false);
}

bool CheckRun::CancelTest() {
  if (!engine_.state.CancelFlag) return false;
  Interrupted();
  return true;
}

const std::string& CheckRun::BatchPattern() const {
  static const std::string kNone;
  return context_.IsBatch() ? context_.Batch()->indexPattern : kNone;
}

std::string CheckRun::NoIndexReason() const {
  const EngineState& st = engine_.state;
  // With "<>" the number tried is the one put in its place, which a refused medium used up.
  const bool numbered = BatchPattern().find("<>") != std::string::npos;
  const int tried = numbered ? batchMediaCounter_ - 1 : st.MediaNo + 1;
  const std::string medium =
      numbered || st.MediaCount >= 2 ? std::to_string(tried) + "枚目のメディア: " : std::string();
  return std::string(kNoIndexText) + "（" + medium + shownIndexPath_ + "）";
}

void CheckRun::AddFileFinding(std::string_view id, std::string_view onMedium, int mediaNo, const std::string& file) {
  if (engine_.state.MediaCount >= 2) {
    AddFinding({std::string(onMedium), {std::to_string(mediaNo), file}});
  } else {
    AddFinding({std::string(id), {file}});
  }
}

void CheckRun::AddFinding(Finding finding) { AddFileStrcFinding(engine_, finding); }

bool CheckRun::BatchMayRetry() {
  EngineState& st = engine_.state;
  rejectedPaths_.insert(st.IndexFilePath);
  if (BatchPattern().find("<>") != std::string::npos) return true;
  // Without "<>" the same path would be tried again and again. The refusal stays the reason.
  host_.RunStopping();
  Fail("次のメディアを指定できないため、処理を中断します。" + shownIndexPath_);
  return false;
}

bool CheckRun::AskForMedium(Pass* ended) {
  if (host_.AskForMedium()) return true;
  if (engine_.state.MediaCount > 0) {
    platform::MessageBoxRequest box;
    box.text = "処理を中断してよろしいですか？";
    box.caption = "メッセージ";
    box.icon = platform::BoxIcon::Warning;
    box.buttons = platform::BoxButtons::YesNo;
    box.defaultResult = platform::BoxResult::Yes;
    if (platform::ShowMessageBox(box) == platform::BoxResult::Yes) {
      endedWith_ = RunOutcome::Stopped;
      *ended = Pass::Ended;
    } else {
      *ended = Pass::AskAgain;
    }
    return false;
  }
  engine_.Ui().RestoreCursor();
  endedWith_ = RunOutcome::NotStarted;
  *ended = Pass::Ended;
  return false;
}

RunOutcome CheckRun::Run(const RunArguments& arguments) {
  if (running_) return RunOutcome::Stopped;
  context_ = RunContext{arguments};
  const ActiveRun active(*this);
  const Engine::RunScope serving(engine_, context_);
  const RunMemo::Scope remembering(engine_.memo);
  const PluginSession::RunScope pluginsOfTheRun(engine_.plugins);
  EngineState& st = engine_.state;
  engine_.Ui().SetOldDrawingsNoticeVisible(false);
  st.MediaNo = 0;
  st.MediaCount = 0;
  st.MediaRoot.clear();
  ResetCorvBimCimState(engine_, tables_.corvBimCim);
  batchMediaCounter_ = 1;
  rejectedPaths_.clear();
  retryingAfterRefusal_ = false;
  st.media.folders.clear();
  st.media.files.clear();

  std::string firstKind;
  for (;;) {
    switch (RunMediumPass(firstKind)) {
      case Pass::NextMedium:
        engine_.Ui().ShowProgress(false);
        continue;
      case Pass::AskAgain:
        engine_.Ui().ShowProgress(false);
        if (engine_.IsBatch() && !BatchMayRetry()) return RunOutcome::Stopped;
        retryingAfterRefusal_ = engine_.IsBatch();
        continue;
      case Pass::LastMediumDone:
        return AfterLastMedium();
      case Pass::Ended:
        return endedWith_;
    }
  }
}

CheckRun::Pass CheckRun::RunMediumPass(std::string& firstKind) {
  EngineState& st = engine_.state;
  endedWith_ = RunOutcome::Stopped;

  // The medium root: computed from argument 1 in batch mode, asked for otherwise.
  if (engine_.IsBatch()) {
    std::string path = BatchPattern();
    const std::string& shown = context_.Batch()->shownPattern;
    shownIndexPath_ = shown.empty() ? path : shown;
    if (path.find("<>") != std::string::npos) {
      path = ReplaceAll(path, "<>", std::to_string(batchMediaCounter_));
      shownIndexPath_ = ReplaceAll(shownIndexPath_, "<>", std::to_string(batchMediaCounter_));
      ++batchMediaCounter_;
    }
    if (rejectedPaths_.count(path) != 0) {
      host_.RunStopping();  // the refusal of that medium stays the reason
      Fail("同じメディアを再度チェックすることはできません。処理を中断します。" + shownIndexPath_);
      return Pass::Ended;
    }
    st.IndexFilePath = path;
    st.MediaRoot = platform::AnyFolderPart(path);
  } else {
    Pass ended = Pass::Ended;
    if (!AskForMedium(&ended)) return ended;
  }

  // From here on the medium in hand is listed as it is asked about, each folder once, until
  // another medium may be put in.
  st.mediumListing.Hold();

  // The kind of the medium.
  st.CheckKind = GetIndexKind(engine_);
  if (st.CheckKind.empty()) {
    if (!engine_.IsBatch()) {
      Fail(kNoIndexText);
      return Pass::AskAgain;
    }
    if (retryingAfterRefusal_) host_.RunStopping();
    Fail(NoIndexReason());
    return Pass::Ended;
  }

  // The outside scan of the medium; what it read is staged until the pass ends.
  const ScanCopies scanCopies(engine_);
  if (!st.MediaRoot.empty() && !RunMorvathCheck(engine_)) {
    // A scan stopped at its time limit is that failure (its box was shown); the medium
    // was not judged.
    if (!st.MorvathFailure.empty()) {
      if (!engine_.IsBatch()) return Pass::AskAgain;
      Fail(st.MorvathFailure);
      return Pass::Ended;
    }
    if (engine_.IsBatch()) {
      Fail(MorvathRefusalReason(engine_));
      return Pass::Ended;
    }
    Fail("XMLあるいはDTDが不正です。\r\nまたは、XMLに対応するDTDが存在しないものがあります。");
    return Pass::AskAgain;
  }

  // The first medium prepares the run.
  if (st.MediaNo == 0) {
    if (!host_.ChooseCheckTargets(context_)) return Pass::AskAgain;
    // The medium may have been changed while the choice was shown: it is listed afresh.
    st.mediumListing.Hold();
    firstKind = st.CheckKind;
    if (!InitCheckRun()) {
      engine_.Ui().RestoreCursor();
      return Pass::Ended;
    }
  }

  engine_.Ui().ShowProgress(true);
  engine_.Ui().SetProgress(kChecking, "", "", 0, 0);

  // Every medium of one kind.
  if (st.CheckKind != firstKind) {
    Fail(firstKind == "D" ? "工事のメディアが挿入されています。業務のメディアを挿入してください。"
                          : "業務のメディアが挿入されています。工事のメディアを挿入してください。");
    engine_.Ui().RestoreCursor();
    return Pass::AskAgain;
  }

  // The staging copy is what the summary views and the report program read.
  if (!LoadXmlFileTables(engine_, tables_.staging)) {
    engine_.Ui().ShowProgress(false);
    engine_.Ui().RestoreCursor();
    return Pass::Ended;
  }

  // The management file; it sets MediaNo and MediaCount.
  switch (HandleIndexCheckResult(engine_, CheckIndexFile(engine_))) {
    case IndexVerdict::AskAgain:
      return Pass::AskAgain;
    case IndexVerdict::RunEnds:
      engine_.Ui().ShowProgress(false);
      engine_.Ui().RestoreCursor();
      return Pass::Ended;
    case IndexVerdict::CheckMedium:
      break;
  }

  // The medium's CORV folders, its staging copy and its folder tree.
  if (!CheckCorvBimCim(engine_, tables_.corvBimCim)) {
    engine_.Ui().ShowProgress(false);
    engine_.Ui().RestoreCursor();
    return Pass::Ended;
  }
  if (!CopyXmlAndDtdToWork(engine_, tables_.staging)) {
    engine_.Ui().ShowProgress(false);
    engine_.Ui().RestoreCursor();
    return Pass::Ended;
  }
  // Its boring XMLs are staged before its folders join the media tree.
  CopyBoringFiles(engine_, tables_.staging.xmlFiles, tables_.boringDtds);
  LoadFolderStructure(engine_);
  AppendMediaTree(engine_);

  // Every XML of the medium that is present and ticked.
  if (const Pass xml = RunXmlLoop(); xml == Pass::Ended) return xml;

  // End of the medium: the directory table, the file counts and the reserved names.
  CheckDirTable(engine_, tables_.dirTable, st.MediaNo);
  GetFileCountMain(tables_.fileCounts, engine_);
  // The medium in hand was listed this pass already.
  for (const std::string& name :
       ListReservedNames(fs::path(st.MediaRoot), engine_.programFolder / "Reserved.txt", &st.mediumListing)) {
    AddFinding({std::string(ids::kReservedName), {std::to_string(st.MediaNo), name}});
  }

  return st.MediaNo == st.MediaCount ? Pass::LastMediumDone : Pass::NextMedium;
}

CheckRun::Pass CheckRun::RunXmlLoop() {
  EngineState& st = engine_.state;
  std::vector<std::string> names;
  names.reserve(tables_.staging.xmlFiles.size());
  for (const auto& row : tables_.staging.xmlFiles) names.push_back(row.XMLName);

  const std::string indexName = "INDEX_" + st.CheckKind + ".XML";
  for (const std::string& xml : names) {
    if (!ExistsOnMedia(engine_, xml) || !IsCheckTarget(engine_, xml)) continue;
    st.CurXmlName = xml;
    if (CancelTest()) return Pass::Ended;

    if (xml != indexName) {
      // The survey and boring sub-XMLs wait for their runs after the last medium.
      if (IsDeferredSubXml(xml)) {
        RegisterXmlEdition(engine_, std::to_string(st.MediaNo), xml);
      } else {
        // The version check works on CurXmlName, set to xml above.
        const PluginVerdict verdict = HandlePluginResult(engine_, CheckXmlVersion(engine_));
        if (CancelTest()) return Pass::Ended;
        if (verdict == PluginVerdict::XmlGotMessage) continue;
        if (verdict == PluginVerdict::StopRun) {
          Interrupted();
          return Pass::Ended;
        }
      }
      const int earlier = FindCheckedXmlMedia(engine_, xml);
      if (earlier != 0 && earlier != st.MediaNo && !WorkCopyMatchesMedium(engine_, xml)) {
        const std::string n = platform::AnyFileNamePart(xml);
        AddFinding({std::string(ids::kDiffersFromMedium), {std::to_string(st.MediaNo), n, std::to_string(earlier)}});
      }
    }
    if (CancelTest()) return Pass::Ended;

    engine_.Ui().SetProgress(kChecking, xml + "のDTDをチェック中", "", 0, 0);
    std::string why;
    const DtdVerdict dtd = CheckXmlDtd(engine_, xml, &why);
    if (dtd == DtdVerdict::MissingOrWrong) {
      AddFileFinding(ids::kDtdWrong, ids::kDtdWrongOnMedium, st.MediaNo, xml);
    } else if (dtd == DtdVerdict::ProofFailed) {
      engine_.Ui().RestoreCursor();
      Fail("DTDのチェックに失敗しました。" + why);
      engine_.Ui().ShowProgress(false);
      return Pass::Ended;
    }
    if (xml == "INDEX_C.XML" && st.IndexCDtdWrong) AddFinding({std::string(ids::kDtdWrong), {"INDEX_C.XML"}});
    if (platform::AsciiUpperCase(xml) == "BORING\\BORING.XML") {
      // The rows of every medium so far stay in the table: each missing DTD is told once,
      // under the medium whose data file names it.
      for (auto& dtdFile : tables_.boringDtds) {
        if (dtdFile.boolExist || dtdFile.Reported) continue;
        dtdFile.Reported = true;
        AddFileFinding(ids::kFileMissing, ids::kFileMissingOnMedium, dtdFile.MediaNo, dtdFile.DTDFullName);
      }
    }
    ShowXmlStrcErrors(engine_);
  }
  return Pass::NextMedium;
}

bool CheckRun::InitCheckRun() {
  EngineState& st = engine_.state;
  for (std::string& list : st.media.folderLists) list.clear();
  // The program's own files are found through programFolder: the process keeps the current
  // folder it was started in, so the caller's relative paths keep their meaning.
  std::error_code ec;
  tables_.dirTable.clear();
  tables_.documentChecks.pdf.Clear();
  st.StrcErrTbl.clear();
  tables_.staging.Clear();
  tables_.boringDtds.clear();
  // The run starts with an empty work folder; a folder of its own is kept and emptied. The
  // store lies in it and goes with it: a file held open cannot be removed on every system.
  engine_.plugins.CloseStore();
  if (!EmptyOwnFolder(engine_)) DeleteWorkFolder(engine_);
  if (FolderHoldsAnything(st.WorkFolder)) {
    Fail("作業フォルダの削除に失敗しました。プログラムを終了して、OSがインストールされているドライブからTMP_C_CHKを検索して、"
         "TMP_C_CHKを手動で削除してください。");
    return false;
  }
  // No safe temporary folder leaves the run without a work folder: the template copy below
  // then fails with its message, and nothing is copied anywhere else.
  if (!PrepareWorkFolder(engine_)) st.WorkFolder.clear();
  InitResultGrids(engine_.grids);
  for (int tab = 0; tab < static_cast<int>(kResultGridCount); ++tab) engine_.Ui().RefreshGrid(tab);
  // Result buttons, edition panels, tabs, "登録", explanation buttons, print choice.
  host_.RunStarting();
  // An empty result store for the plug-ins; without it no finding could be kept.
  std::error_code copyError;
  const fs::path store = fs::path(st.WorkFolder) / kResultStoreName;
  if (!st.WorkFolder.empty()) {
    fs::copy_file(engine_.programFolder / kTemplateStoreName, store, fs::copy_options::overwrite_existing, copyError);
  }
  if (st.WorkFolder.empty() || copyError || !fs::exists(store, ec)) {
    Fail(std::string(kTemplateStoreName) + "を作業フォルダにコピーできませんでした。処理を中断します。");
    return false;
  }
  // Opened here for the whole run: the plug-ins write through this connection and the
  // findings are read back through it.
  engine_.plugins.Store(store);
  if (std::string error; !engine_.plugins.ReadStoredRows(store, &error)) {
    Fail(std::string(kTemplateStoreName) + "は空の結果ファイルではありません。処理を中断します。");
    return false;
  }
  st.CancelFlag = false;
  st.ErrCount = 0;
  st.ErrLimit = context_.request.findingsLimit;
  windowLock_.emplace(engine_);
  tables_.documentChecks.Clear();
  // A stopped run shows what the PDF and layer checks found so far.
  engine_.fillStoppedLists = [this](Engine& engine) { ShowDocumentCheckResults(engine, tables_.documentChecks); };
  ResetNotRunNotices(engine_);
  // The PDF tab has nothing to wait for in a construction set.
  st.TabDone[kTabFileStructure] = false;
  st.TabDone[kTabXmlStructure] = false;
  st.TabDone[kTabXmlContents] = false;
  st.TabDone[kTabCad] = false;
  st.TabDone[kTabPdf] = st.CheckKind == "C";
  platform::ClearStopAtom();
  st.checkedXmls.Clear();
  const bool result =
      context_.request.registration ? LoadRegChkTable(engine_, context_.request.regChkTablePath, tables_.regChkRules)
                                    : true;
  tables_.fileCounts.Clear();
  return result;
}

RunOutcome CheckRun::AfterLastMedium() {
  EngineState& st = engine_.state;
  const shared::Edition indexEdition = GetXmlEdition(engine_, "INDEX_" + st.CheckKind + ".XML");
  const bool oldIndex = shared::editions::IsOldLayout(indexEdition);
  tables_.stagedFolderTexts = ReadStagedFolderTexts(engine_);
  // Folders: the shipped directory table for old editions, else what the management files name.
  if (oldIndex) {
    ExemptOptionalFolders(engine_, tables_.dirTable);
    ReportMissingDirEntries(engine_, tables_.dirTable);
    if (CancelTest()) return RunOutcome::Stopped;
  } else {
    CheckIndexFolders(engine_, tables_.declaredFolders, tables_.stagedFolderTexts);
  }
  st.TabDone[kTabFileStructure] = true;
  if (CancelTest()) return RunOutcome::Stopped;
  CheckSurveySubXmls(engine_);
  if (CancelTest()) return RunOutcome::Stopped;
  // The documents every management XML lists, then the PDFs and drawings among them.
  engine_.Ui().SetProgress(kChecking, kExistenceCheck, "", 0, 0);
  RunFileExistsChecks(engine_, indexEdition);
  if (CancelTest()) return RunOutcome::Stopped;
  if (!context_.request.registration) RunPdfAndLayerChecks(engine_, tables_.documentChecks);
  if (CancelTest()) return RunOutcome::Stopped;
  // The boring data: bed logs, sub-XMLs and the soil-test list of its edition.
  const shared::Edition boringEdition = GetXmlEdition(engine_, "BORING\\BORING.XML");
  if (IsBedCheckDue(engine_)) {
    if (boringEdition == "H2012"_edition && !st.CancelFlag) RunBedCheckH2012(engine_);
    if (boringEdition == "H2810"_edition && !st.CancelFlag) RunBedCheckH2810(engine_);
  }
  if (!st.CancelFlag) CheckBoringSubXmls(engine_, indexEdition);
  if (CancelTest()) return RunOutcome::Stopped;
  if (shared::editions::IsCheckedBoringEdition(boringEdition)) {
    if (!st.CancelFlag) RunStlistCheck(engine_);
    if (CancelTest()) return RunOutcome::Stopped;
  }
  engine_.Ui().SetProgress(kChecking, kExistenceCheck, "", 0, 0);
  RunSurveyCrossCheck(engine_);
  if (CancelTest()) return RunOutcome::Stopped;
  engine_.Ui().SetProgress(kChecking, kExistenceCheck, "", 0, 0);
  RunBoringFileChecks(engine_);
  if (CancelTest()) return RunOutcome::Stopped;
  RunDataSheetCheck(engine_);
  LoadDataSheetErrFile(engine_);
  st.TabDone[kTabXmlStructure] = true;
  st.TabDone[kTabPdf] = true;
  st.TabDone[kTabCad] = true;
  engine_.Ui().SetProgress(kChecking, "重複チェック中", "", 0, 0);
  if (CancelTest()) return RunOutcome::Stopped;
  engine_.Ui().SetProgress(kChecking, "記載漏れフォルダ・ファイルのチェック中", "", 0, 0);
  CheckUndeclaredItems(engine_, tables_.declaredFolders, tables_.boringDtds, tables_.stagedFolderTexts);
  if (CancelTest()) return RunOutcome::Stopped;
  engine_.Ui().SetProgress(kChecking, "CORV、BIMCIMファイルパス長のチェック中", "", 0, 0);
  CheckCorvPathLength(engine_);
  if (CancelTest()) return RunOutcome::Stopped;
  st.TabDone[kTabXmlContents] = true;
  engine_.Ui().SetProgress(kChecking, "チェック結果の出力中", "", 0, 0);
  AddCorvBimCimMessages(engine_, tables_.corvBimCim);
  // Every result list filled and finished, then the window around them. A list without its
  // findings or their texts is no result: the run stops, as its message said.
  if (!LoadErrorDataToGrid(engine_)) {
    st.TabDone[kTabXmlContents] = false;  // its list is not told as passed
    host_.RunStopping();
    ShowStoppedResults(engine_);
    return RunOutcome::Stopped;
  }
  ShowPdfResults(engine_, tables_.documentChecks.pdf.rows, engine_.grids[kGridPdf], engine_.options.pdf_size_limit);
  engine_.Ui().RefreshGrid(kGridPdf);
  ShowLayerResults(engine_, tables_.documentChecks.LayerResultTbl, engine_.grids[kGridCad]);
  engine_.Ui().RefreshGrid(kGridCad);
  ShowLayerResults(engine_, tables_.documentChecks.SvyLayerResultTbl, engine_.grids[kGridSurveyCad]);
  engine_.Ui().RefreshGrid(kGridSurveyCad);
  engine_.Ui().ShowProgress(false);
  engine_.Ui().RestoreCursor();
  FinishResultGrids(engine_);
  UpdateTabCaptions(engine_);
  EnableResultCommands(engine_);
  engine_.Ui().SelectResultPage(SelectFirstMessageTab(engine_.grids));
  // The results are the user's before the summary views come up.
  windowLock_.reset();
  // The CAD tab's notice on drawings of editions before H2005.
  engine_.Ui().SetOldDrawingsNoticeVisible(oldIndex);
  host_.ShowSummaryViews();
  // A construction set has no PDF or survey-drawing tab.
  host_.ShowResults(st.CheckKind != "C");
  RewordDtdNotFound(engine_);
  host_.RunCompleted(context_.request.registration && !HasRegistBlockingError(engine_, tables_.regChkRules));
  return RunOutcome::Completed;
}

}  // namespace varnel::engine
