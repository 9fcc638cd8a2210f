// Check runs over the engine and the built program folder, on small media copied from the
// samples, with a host that notes what the run asks of it and can cancel the run when a
// given progress line appears.
#include "engine/check_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/corv_bimcim.h"
#include "engine/staging.h"
#include "message_capture.h"
#include "platform/atoms.h"
#include "platform/cp932.h"
#include "shared/folder_layout.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

// The folder choices of the check-target selection: every deliverable folder is checked.
constexpr CheckOption kFolderChoices[] = {
    CheckOption::FinalDrawings,
    CheckOption::ConstructionRegisters,
    CheckOption::ConstructionBoring,
    CheckOption::OtherDocuments,
    CheckOption::Plans,
    CheckOption::MeetingRecords,
    CheckOption::OtherRecordDocuments,
    CheckOption::ConstructionPhotos,
    CheckOption::OrderDrawings,
    CheckOption::DesignRegisters,
    CheckOption::Reports,
    CheckOption::OpenReports,
    CheckOption::DesignDrawings,
    CheckOption::DesignPhotos,
    CheckOption::DesignBoring,
    CheckOption::SurveyData,
};

// The program around the run: its host calls, and the engine's user interface.
class FakeHost : public CheckRunHost, public UserInterface {
 public:
  Engine* engine = nullptr;
  std::vector<std::string> log;
  // The management files the medium dialog hands out, in turn; cancelled once none is left.
  std::deque<fs::path> media;
  bool nameIndexFile = true;  // false: the dialog chose the medium's drive only
  // The media by number, for a check that asks for an earlier medium again.
  std::vector<fs::path> shelf;
  std::vector<CheckOption> choices{std::begin(kFolderChoices), std::end(kFolderChoices)};
  std::vector<std::string> reasons;
  std::vector<std::string> progress;
  // Called with each second progress line as it is shown.
  std::function<void(const std::string&)> onProgress;
  bool enabled = true;
  bool wasDisabled = false;  // the run took the main window at some point
  std::vector<bool> kindTabs;   // kindTabs of each ShowResults
  std::vector<bool> handOvers;  // registrationAllowed of each completed run

  bool AskForMedium() override {
    log.push_back("AskForMedium");
    if (media.empty()) return false;
    engine->state.IndexFilePath = nameIndexFile ? media.front().string() : std::string();
    engine->state.MediaRoot = (media.front().parent_path() / "").string();
    media.pop_front();
    return true;
  }
  bool ChooseCheckTargets(const RunContext&) override {
    log.push_back("ChooseCheckTargets");
    for (CheckOption choice : choices) engine->options[choice].checked = true;
    return true;
  }
  void RunStarting() override { log.push_back("RunStarting"); }
  void RunStopping() override { log.push_back("RunStopping"); }
  void ShowSummaryViews() override { log.push_back("ShowSummaryViews"); }
  void ShowResults(bool withKindTabs) override {
    log.push_back("ShowResults");
    kindTabs.push_back(withKindTabs);
  }
  void RunCompleted(bool registrationAllowed) override {
    log.push_back("RunCompleted");
    handOvers.push_back(registrationAllowed);
  }

  bool AskForAnotherMedium(const std::string& prompt, std::string* mediaRoot) override {
    const std::size_t no = static_cast<std::size_t>(std::stoi(prompt));
    if (no == 0 || no > shelf.size()) return false;
    *mediaRoot = (shelf[no - 1] / "").string();
    return true;
  }
  bool IsBatch() const override { return engine->IsBatch(); }
  void SetProgressText(const std::string&, const std::string& line2, const std::string&) override {
    progress.push_back(line2);
    if (onProgress) onProgress(line2);
  }
  void ShowProgress(bool visible) override { log.push_back(visible ? "ShowProgress" : "HideProgress"); }
  void SetMainWindowEnabled(bool on) override {
    enabled = on;
    wasDisabled = wasDisabled || !on;
  }
  void KeepResponsive() override {}
  void NoteFailureReason(const std::string& reason) override { reasons.push_back(reason); }

  bool Showed(const std::string& line2) const {
    return std::find(progress.begin(), progress.end(), line2) != progress.end();
  }
};

// The settings' limit of 0: no limit.
const RunArguments kArguments = ResolveRunArguments(false, {}, "0");

std::vector<std::string> Column(const GridModel& grid, std::size_t column) {
  std::vector<std::string> cells;
  for (std::size_t row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(row, column));
  return cells;
}

class CheckRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("varnel-check-run-" + std::to_string(std::random_device{}()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // The built program folder: its programs and plug-ins linked, its data folders copied
    // (the engine follows no link in them), so that a test can take a table away.
    const fs::path program = root / "bin";
    fs::create_directories(program);
    for (const auto& entry : fs::directory_iterator(VARNEL_BIN_DIR)) {
      if (entry.is_directory()) {
        fs::copy(entry.path(), program / entry.path().filename(), fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry.path(), program / entry.path().filename());
      }
    }
    engine = std::make_unique<Engine>(program, &host);
    host.engine = engine.get();
    engine->options.pdf_size_limit = "5";
    // The main window's creation.
    ASSERT_TRUE(PrepareWorkFolder(*engine));
    work = fs::path(engine->state.WorkFolder).parent_path();
  }
  void TearDown() override {
    platform::Atom atom;
    while ((atom = platform::FindAtom(platform::kStopAtomName)) != 0) platform::DeleteAtom(atom);
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::remove_all(work, ec);
  }

  // A copy of a sample's medium folder; its management file then says it is medium `no` of
  // `count` when no is given.
  fs::path Medium(const std::string& sample, const std::string& name, int no = 0, int count = 0) {
    const fs::path medium = root / name;
    fs::create_directories(medium);
    fs::copy(fs::path(VARNEL_SOURCE_DIR) / "samples" / sample, medium, fs::copy_options::recursive);
    if (no > 0) {
      for (const char* index : {"INDEX_C.XML", "INDEX_D.XML"}) {
        if (!fs::exists(medium / index)) continue;
        std::string text = platform::Cp932ToUtf8(platform::ReadFileBytes((medium / index).string()).value_or(""));
        Replace(text, "メディア番号", std::to_string(no));
        Replace(text, "メディア総枚数", std::to_string(count));
        std::ofstream(medium / index, std::ios::binary | std::ios::trunc) << platform::Utf8ToCp932(text);
      }
    }
    return medium;
  }
  static void Replace(std::string& xml, const std::string& element, const std::string& value) {
    const std::string open = "<" + element + ">";
    const auto from = xml.find(open);
    const auto to = xml.find("</" + element + ">");
    ASSERT_NE(from, std::string::npos);
    xml.replace(from + open.size(), to - from - open.size(), value);
  }
  // The next runs are unattended jobs with this management-file pattern.
  void Batch(const fs::path& pattern) { batch_ = BatchInputs{pattern.string(), {}, 0, {}}; }
  // What a run of the test is asked to do: arguments, as a job when Batch() was called.
  RunArguments Args(RunArguments arguments = kArguments) const {
    arguments.batch = batch_;
    return arguments;
  }
  std::optional<BatchInputs> batch_;
  void CancelWhenShown(const std::string& line2) {
    host.onProgress = [this, line2](const std::string& shown) {
      if (shown == line2) engine->state.CancelFlag = true;
    };
  }
  const GridModel& Grid(std::size_t grid) const { return engine->grids[grid]; }
  std::string WorkFile(std::string_view name) const {
    return platform::Cp932ToUtf8(platform::ReadFileBytes((work / name).string()).value_or(""));
  }

  fs::path root, work;
  std::unique_ptr<Engine> engine;
  FakeHost host;
  platform::testing::MessageCapture boxes;
};

// One clean medium: the run sets itself up in a fresh work folder, checks the medium and
// hands over its results, asking the host in this order.
TEST_F(CheckRunTest, OneCleanMediumRunsToItsResults) {
  const fs::path index = Medium("design-boring/medium", "m") / "INDEX_D.XML";
  Batch(index);
  std::ofstream(work / "LEFTOVER.TXT") << "an earlier run";
  CheckRun run(*engine, host);
  ASSERT_EQ(run.Run(Args()), RunOutcome::Completed) << ::testing::PrintToString(host.reasons);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ChooseCheckTargets", "RunStarting", "ShowProgress", "HideProgress",
                                                "ShowSummaryViews", "ShowResults", "RunCompleted"}));
  EXPECT_EQ(host.kindTabs, std::vector<bool>{true});
  EXPECT_EQ(host.handOvers, std::vector<bool>{false});
  EXPECT_TRUE(host.reasons.empty());
  EXPECT_TRUE(host.enabled);
  EXPECT_EQ(engine->state.ErrLimit, "9999");  // a limit of 0 means none
  EXPECT_EQ(engine->state.IndexFilePath, index.string());
  EXPECT_EQ(engine->state.MediaRoot, (index.parent_path() / "").string());
  EXPECT_EQ(engine->state.CheckKind, "D");
  EXPECT_FALSE(fs::exists(work / "LEFTOVER.TXT"));
  EXPECT_TRUE(fs::exists(work / kResultStoreName));
  EXPECT_TRUE(fs::exists(engine->WorkCdPath("BORING\\BORING.XML")));
  EXPECT_EQ(run.FileCounts().Of("D").size(), 1u);
  for (bool done : engine->state.TabDone) EXPECT_TRUE(done);
  // No finding: every list says it ended normally.
  for (std::size_t grid = 0; grid < kResultGridCount; ++grid) {
    EXPECT_EQ(Column(Grid(grid), 0), std::vector<std::string>{"【正常】正常に終了しました。"}) << grid;
  }
  EXPECT_EQ(engine->grids.captions[kGridFileStructure], "ファイル構成: 0 (0) 件");
}

// Cancelled when the existence checks begin: neither the PDF checks nor the findings of the
// store come; the lists show what ran and that the rest was interrupted.
TEST_F(CheckRunTest, CancelDuringTheExistenceChecksShowsTheInterruptedResults) {
  host.media = {Medium("design/1", "m1") / "INDEX_D.XML", Medium("design/2", "m2") / "INDEX_D.XML"};
  CancelWhenShown("ファイルの存在チェック中");
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "RunStopping"), host.log.end());
  EXPECT_EQ(host.log.back(), "HideProgress");
  EXPECT_FALSE(engine->state.TabDone[kTabXmlContents]);
  EXPECT_TRUE(engine->state.TabDone[kTabFileStructure]);
  EXPECT_TRUE(host.enabled);
  EXPECT_FALSE(host.Showed("重複チェック中"));
  EXPECT_EQ(Column(Grid(kGridFileStructure), 0), std::vector<std::string>{"【正常】正常に終了しました。"});
  EXPECT_EQ(Column(Grid(kGridPdf), 0), std::vector<std::string>{"処理が中断されました。"});
  bool interrupted = false;
  for (const auto& row : Grid(kGridElements).cells) {
    for (const auto& cell : row) {
      EXPECT_EQ(cell.find("【正常】"), std::string::npos);
      interrupted = interrupted || cell == "処理が中断されました。";
    }
  }
  EXPECT_TRUE(interrupted);
}

// A run stopped after the PDF checks still shows what they found.
TEST_F(CheckRunTest, ListedPdfsAreShownAlsoWhenTheRunStops) {
  host.media = {Medium("design/1", "m1") / "INDEX_D.XML", Medium("design/2", "m2") / "INDEX_D.XML"};
  host.shelf = {root / "m1", root / "m2"};
  CancelWhenShown("重複チェック中");
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(Column(Grid(kGridPdf), 0),
            (std::vector<std::string>{"REPORT01.PDF", "REPORT01.PDF", "REPORT01.PDF", "REPORT02.PDF", ""}));
  EXPECT_EQ(Grid(kGridPdf).cells.back()[1], "処理が中断されました。");
}

// Without the BIM/CIM table the CORV and BIM/CIM check cannot run: the run ends there, says
// why, stages nothing and gives no results.
TEST_F(CheckRunTest, AMissingCorvTableEndsTheRunCleanly) {
  fs::remove(engine->CheckFilePath(kBimCimTableName));
  Batch(Medium("design-boring/medium", "m") / "INDEX_D.XML");
  host.choices.push_back(CheckOption::BimCimWorks);
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(host.reasons, std::vector<std::string>{"CheckFile\\" + std::string(kBimCimTableName) + "がないか、空です。"});
  EXPECT_FALSE(fs::exists(engine->WorkCdPath("BORING\\BORING.XML")));
  EXPECT_EQ(host.log.back(), "HideProgress");
  EXPECT_TRUE(host.enabled);
}

// Without a DTD of the program's own the medium's XMLs cannot be validated: at the desktop
// as unattended, the run ends where it stages them, names the DTD and checks no XML.
TEST_F(CheckRunTest, AMissingProgramDtdEndsTheRunAtTheDesktopToo) {
  fs::remove(engine->programFolder / "DtdLib" / "REP04.DTD");
  host.media = {Medium("design/1", "m1") / "INDEX_D.XML"};
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"DtdLib\\REP04.DTDがないか、空です。"});
  EXPECT_FALSE(host.Showed("REPORT\\REPORT.XMLのDTDをチェック中"));
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "ShowResults"), 0);
  EXPECT_EQ(host.log.back(), "HideProgress");
  EXPECT_TRUE(host.enabled);
}

// A findings list that cannot be filled (its message table gone) is no result: the run
// stops at the desktop as unattended, its lists marked as stopped.
TEST_F(CheckRunTest, AMissingMessageTableStopsTheRunAtTheDesktopToo) {
  fs::remove(engine->CheckFilePath("TaisyoMsg.CSV"));
  host.media = {Medium("design-boring/medium", "m") / "INDEX_D.XML"};
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"CheckFile\\TaisyoMsg.CSVがないか、空です。"});
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "RunCompleted"), 0);
  const std::vector<std::string>& last = Grid(kGridElements).cells.back();
  EXPECT_NE(std::find(last.begin(), last.end(), "処理が中断されました。"), last.end());
}

// Cancelled while the report's version is read: its DTD is not checked and the medium is
// not finished (nothing counted).
TEST_F(CheckRunTest, CancelInsideTheXmlLoopStopsBeforeTheNextXml) {
  host.media = {Medium("design/1", "m1") / "INDEX_D.XML"};
  CancelWhenShown("REPORT\\REPORT.XMLのバージョン情報を取得中");
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_TRUE(host.Showed("INDEX_D.XMLのDTDをチェック中"));
  EXPECT_FALSE(host.Showed("REPORT\\REPORT.XMLのDTDをチェック中"));
  EXPECT_TRUE(run.FileCounts().Of("D").empty());
}

// A template that is no empty store stops the run before the medium is looked at: no store
// at all, or a store whose findings cannot be read.
TEST_F(CheckRunTest, TemplateThatIsNoEmptyStoreStopsTheRun) {
  const fs::path store = engine->programFolder / kTemplateStoreName;
  // The folder's files are links to the built ones: each template is written in place of its link.
  const auto sqlite = [&](const char* sql) {
    fs::remove(store);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a text", [&] { fs::remove(store); std::ofstream(store) << "ErrData"; }},
      {"a store without its findings table",
       [&] { sqlite("CREATE TABLE Meta(key TEXT PRIMARY KEY, value TEXT); INSERT INTO Meta VALUES('format', 'VarnelResultStore');"); }},
  };
  Batch(Medium("design-boring/medium", "m") / "INDEX_D.XML");
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    make();
    host.reasons.clear();
    CheckRun run(*engine, host);
    EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
    EXPECT_EQ(host.reasons, std::vector<std::string>{"ERRDATA_BAK.cdsは空の結果ファイルではありません。処理を中断します。"});
    EXPECT_TRUE(run.Staging().xmlFiles.empty());
  }
}

TEST_F(CheckRunTest, MissingStoreTemplateStopsTheRun) {
  fs::remove(engine->programFolder / kTemplateStoreName);
  const fs::path index = Medium("design-boring/medium", "m") / "INDEX_D.XML";
  Batch(index);
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  const std::string reason = "ERRDATA_BAK.cdsを作業フォルダにコピーできませんでした。処理を中断します。";
  EXPECT_EQ(host.reasons, std::vector<std::string>{reason});
  EXPECT_EQ(WorkFile(shared::work::kFailureReason), "失敗理由,\"" + reason + "\"\r\n");
  EXPECT_TRUE(run.Staging().xmlFiles.empty());  // the medium was not looked at
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(boxes.texts.empty());  // batch: no box

  // Interactive: a box instead of the reason.
  FakeHost other;
  other.engine = engine.get();
  other.media = {index};
  engine->ui = &other;
  CheckRun interactive(*engine, other);
  EXPECT_EQ(interactive.Run(kArguments), RunOutcome::Stopped);
  EXPECT_TRUE(other.reasons.empty());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{reason});
  engine->ui = &host;
}

// A temporary folder that is no longer safe leaves the run without a work folder: it stops with
// the store's message and copies the store nowhere else (not into the current folder).
TEST_F(CheckRunTest, UnsafeTemporaryFolderStopsTheRunWithoutACopy) {
  const char* const before = std::getenv("VARNEL_TEMP");
  const std::string kept = before != nullptr ? before : "";
  const fs::path open = root / "open";
  fs::create_directories(open);
  fs::permissions(open, fs::perms::all);
  setenv("VARNEL_TEMP", open.c_str(), 1);
  const fs::path here = fs::current_path();
  fs::current_path(root);
  Batch(Medium("design-boring/medium", "m") / "INDEX_D.XML");
  CheckRun run(*engine, host);
  const RunOutcome outcome = run.Run(Args());
  fs::current_path(here);
  if (before != nullptr) setenv("VARNEL_TEMP", kept.c_str(), 1);
  else unsetenv("VARNEL_TEMP");
  EXPECT_EQ(outcome, RunOutcome::Stopped);
  EXPECT_EQ(host.reasons, std::vector<std::string>{"ERRDATA_BAK.cdsを作業フォルダにコピーできませんでした。処理を中断します。"});
  EXPECT_FALSE(fs::exists(root / kResultStoreName));
  EXPECT_TRUE(fs::is_empty(open));
}

// Medium 1 of 2 given again: refused for its number, and without "<>" no other path can come.
// The refusal says how a batch job takes a set, with the command line to give.
TEST_F(CheckRunTest, BatchRejectionWithoutPlaceholderEndsTheRun) {
  const fs::path index = Medium("design/1", "1") / "INDEX_D.XML";
  Batch(index);
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(host.reasons,
            (std::vector<std::string>{"メディア番号の順番が正しくありません。2枚目のメディアをセットしてください。"
                                      "一括チェックでは、複数枚のメディアを、管理ファイルのパスのメディア番号の所に<>を書いて渡します"
                                      "（Varnel \"" + (root / "<>" / "INDEX_D.XML").string() + "\" \"\" 0。1枚目から順にチェックします）。",
                                      "次のメディアを指定できないため、処理を中断します。" + index.string()}));
  // The run winds down before its last word, so the refusal stays the job's reason.
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "RunStopping"), host.log.end());
  EXPECT_TRUE(host.handOvers.empty());
}

// "<>" takes the next number on every pass, a refused one too: medium 1 given again as the
// second is refused for its number, and the job goes on with the third.
TEST_F(CheckRunTest, BatchPlaceholderUsesUpANumberPerPass) {
  Medium("design/1", "m1");
  Medium("design/1", "m2");
  Medium("design/2", "m3");
  Batch(root / "m<>" / "INDEX_D.XML");
  std::vector<std::string> paths;
  host.onProgress = [&](const std::string&) {
    if (paths.empty() || paths.back() != engine->state.IndexFilePath) paths.push_back(engine->state.IndexFilePath);
  };
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Completed) << ::testing::PrintToString(host.reasons);
  EXPECT_EQ(paths,
            (std::vector<std::string>{(root / "m1" / "INDEX_D.XML").string(), (root / "m2" / "INDEX_D.XML").string(),
                                      (root / "m3" / "INDEX_D.XML").string()}));
  EXPECT_EQ(run.FileCounts().Of("D").size(), 2u);
}

// A medium of the other kind than the first is refused with the kind's message, and the run
// asks for the medium again (the dialog chose a drive, not a management file).
TEST_F(CheckRunTest, AMediumOfTheOtherKindIsRefused) {
  struct Case {
    const char* first;
    const char* other;
    const char* last;
    const char* refusal;
  };
  const Case cases[] = {
      {"design/1", "construction/medium", "design/2",
       "工事のメディアが挿入されています。業務のメディアを挿入してください。"},
      {"construction/medium", "design/1", "construction/medium",
       "業務のメディアが挿入されています。工事のメディアを挿入してください。"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    FakeHost fresh;
    fresh.engine = engine.get();
    fresh.nameIndexFile = false;
    const std::string set = "set" + std::to_string(++n);
    fresh.media = {Medium(c.first, set + "/m1", 1, 2) / "INDEX", Medium(c.other, set + "/m2") / "INDEX",
                   Medium(c.last, set + "/m3", 2, 2) / "INDEX"};
    fresh.shelf = {root / set / "m1", root / set / "m3"};
    boxes.texts.clear();
    engine->ui = &fresh;
    CheckRun run(*engine, fresh);
    EXPECT_EQ(run.Run(Args()), RunOutcome::Completed);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.refusal});
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "AskForMedium"), 3);
  }
  engine->ui = &host;
}

// The run starts with an empty work folder of its own: a folder is kept and emptied in place
// (what lay in it gone, nothing a link in it leads to touched); a link, even to an empty
// folder, is removed and a folder made in its place.
TEST_F(CheckRunTest, WorkFolderIsEmptiedInPlaceUnlessItIsALink) {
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
       false},
      {"holding a tree and a link out",
       [](const fs::path& work, const fs::path& root) {
         fs::create_directories(work / "CD" / "PLAN");
         std::ofstream(work / "CD" / "PLAN" / "PLAN.XML") << "old";
         std::ofstream(work / "VersionKanri.BIN") << "old";
         fs::create_directories(root / "outside");
         std::ofstream(root / "outside" / "KEEP.TXT") << "keep";
         fs::create_directory_symlink(root / "outside", work / "LINK");
       },
       false},
      {"a link to an empty folder",
       [](const fs::path& work, const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", work);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work);
    fs::remove_all(root / "outside");
    c.make(work, root);
    // A folder removed while held open has no link left.
    const int held = fs::is_symlink(work) ? -1 : ::open(work.c_str(), O_RDONLY | O_DIRECTORY);
    CheckRun run(*engine, host);
    ASSERT_TRUE(run.InitCheckRun());
    EXPECT_FALSE(fs::is_symlink(work));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{std::string(kResultStoreName)});
    EXPECT_FALSE(fs::exists(root / "elsewhere" / kResultStoreName));
    if (fs::exists(root / "outside")) {
      EXPECT_TRUE(fs::exists(root / "outside" / "KEEP.TXT"));
    }
    if (held >= 0) {
      struct stat st {};
      ASSERT_EQ(::fstat(held, &st), 0);
      EXPECT_EQ(st.st_nlink == 0, c.removed);
      ::close(held);
    }
  }
}

TEST_F(CheckRunTest, BatchWithoutManagementFileEndsWithItsReason) {
  Batch(root / "none" / "INDEX_D.XML");
  std::ofstream(work / "LEFTOVER.TXT") << "an earlier run";
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(host.reasons, std::vector<std::string>({"INDEX_C.XMLまたはINDEX_D.XMLがありません。（" +
                                                     (root / "none" / "INDEX_D.XML").string() + "）"}));
  EXPECT_TRUE(fs::exists(work / "LEFTOVER.TXT"));  // the run was not set up
}

// A medium refused in a job of several media: the next number's medium is not there, which
// names the medium and the path tried, and the run winds down first so the refusal stays
// the job's reason.
TEST_F(CheckRunTest, BatchRefusalThenNoNextMediumKeepsTheRefusal) {
  Medium("design/1", "m1");
  Medium("design/1", "m2");
  Batch(root / "m<>" / "INDEX_D.XML");
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::Stopped);
  EXPECT_EQ(host.reasons,
            (std::vector<std::string>{"メディア番号の順番が正しくありません。2枚目のメディアをセットしてください。",
                                      "INDEX_C.XMLまたはINDEX_D.XMLがありません。（3枚目のメディア: " +
                                          (root / "m3" / "INDEX_D.XML").string() + "）"}));
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "RunStopping"), host.log.end());
}

TEST_F(CheckRunTest, CancelledMediumDialogLeavesNoRun) {
  std::ofstream(work / "LEFTOVER.TXT") << "an earlier run";
  CheckRun run(*engine, host);
  EXPECT_EQ(run.Run(Args()), RunOutcome::NotStarted);
  EXPECT_EQ(host.log, std::vector<std::string>({"AskForMedium"}));
  EXPECT_TRUE(host.enabled);
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(fs::exists(work / "LEFTOVER.TXT"));
  EXPECT_TRUE(boxes.texts.empty());
}

// However a run that took the main window ends, at its end or stopped on the way, refused
// or broken off by an exception, the window is the user's again and no run is active.
TEST_F(CheckRunTest, EveryWayOutOfARunGivesTheWindowBack) {
  struct Case {
    const char* name;
    std::function<void(FakeHost&)> setUp;
    std::optional<RunOutcome> outcome;  // none: the run ends by an exception
  };
  const Case cases[] = {
      {"completed", [&](FakeHost&) { Batch(Medium("design-boring/medium", "done") / "INDEX_D.XML"); },
       RunOutcome::Completed},
      {"cancelled in the XML loop",
       [&](FakeHost& h) {
         h.media = {Medium("design/1", "cancel") / "INDEX_D.XML"};
         h.onProgress = [this](const std::string& shown) {
           if (shown == "REPORT\\REPORT.XMLのバージョン情報を取得中") engine->state.CancelFlag = true;
         };
       },
       RunOutcome::Stopped},
      {"the next medium not given",
       [&](FakeHost& h) { h.media = {Medium("design/1", "first-of-two") / "INDEX_D.XML"}; }, RunOutcome::Stopped},
      {"a medium refused, then no next medium",
       [&](FakeHost&) {
         Medium("design/1", "refused1");
         Medium("design/1", "refused2");
         Batch(root / "refused<>" / "INDEX_D.XML");
       },
       RunOutcome::Stopped},
      {"an exception from the host",
       [&](FakeHost& h) {
         h.media = {Medium("design-boring/medium", "throws") / "INDEX_D.XML"};
         h.onProgress = [](const std::string& shown) {
           if (shown == "ファイルの存在チェック中") throw std::runtime_error("the host failed");
         };
       },
       std::nullopt},
      {"a findings list that cannot be filled",
       [&](FakeHost& h) {
         fs::remove(engine->CheckFilePath("TaisyoMsg.CSV"));
         h.media = {Medium("design-boring/medium", "no-table") / "INDEX_D.XML"};
       },
       RunOutcome::Stopped},
      {"the medium's XMLs not staged",
       [&](FakeHost& h) {
         fs::remove(engine->programFolder / "DtdLib" / "REP04.DTD");
         h.media = {Medium("design/1", "no-dtd") / "INDEX_D.XML"};
       },
       RunOutcome::Stopped},
  };
  const fs::path program = engine->programFolder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An engine of its own: the message tables stay with an engine once loaded.
    FakeHost fresh;
    engine = std::make_unique<Engine>(program, &fresh);
    engine->options.pdf_size_limit = "5";
    ASSERT_TRUE(PrepareWorkFolder(*engine));
    fresh.engine = engine.get();
    batch_.reset();
    c.setUp(fresh);
    CheckRun run(*engine, fresh);
    if (c.outcome) {
      EXPECT_EQ(run.Run(Args()), *c.outcome) << ::testing::PrintToString(fresh.reasons);
    } else {
      EXPECT_THROW(run.Run(Args()), std::runtime_error);
    }
    EXPECT_TRUE(fresh.wasDisabled);
    EXPECT_TRUE(fresh.enabled);
    EXPECT_FALSE(run.Running());
    engine->ui = &host;
  }
}

TEST_F(CheckRunTest, RunPreparationClearsALeftOverStopAtom) {
  platform::AddAtom(platform::kStopAtomName);
  platform::AddAtom(platform::kStopAtomName);
  engine->state.CancelFlag = true;
  engine->state.ErrCount = 12;
  CheckRun run(*engine, host);
  ASSERT_TRUE(run.InitCheckRun());
  EXPECT_EQ(platform::FindAtom(platform::kStopAtomName), 0);
  EXPECT_FALSE(engine->state.CancelFlag);
  EXPECT_EQ(engine->state.ErrCount, 0);
  EXPECT_FALSE(host.enabled);
}

// The registration mode reads its rules (argument 4), runs no PDF or layer check, and offers
// "登録" only when nothing blocks it: here a finding of a value the rules name.
TEST_F(CheckRunTest, RegistrationModeOffersTheHandOverOnlyWhenNothingBlocksIt) {
  const fs::path rules = root / "CHECK_REGIST.CSV";
  std::ofstream(rules, std::ios::binary) << platform::Utf8ToCp932(
      "種別,ファイル名,タグ名,チェックレベル\r\nC,INDEX_C.XML,発注図フォルダ名,1\r\nD,INDEX_D.XML,業務名称,1\r\n[EOF]"
      "\r\n");
  struct Case {
    const char* name;
    bool registration;
    std::vector<const char*> media;
    std::size_t rules;
    bool allowed;
    std::size_t pdfFindings;
  };
  const Case cases[] = {
      {"checked only", false, {"design/1", "design/2"}, 0, false, 4},
      {"blocked", true, {"construction-bad-value/medium"}, 2, false, 0},
      {"registered", true, {"design/1", "design/2"}, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost fresh;
    fresh.engine = engine.get();
    engine->ui = &fresh;
    fs::path index;
    for (std::size_t i = 0; i < c.media.size(); ++i) {
      index = Medium(c.media[i], std::string(c.name) + "/" + std::to_string(i + 1));
    }
    const bool design = c.media.size() == 2;
    Batch(design ? root / c.name / "<>" / "INDEX_D.XML" : index / "INDEX_C.XML");
    CheckRun run(*engine, fresh);
    ASSERT_EQ(run.Run(Args(ResolveRunArguments(c.registration, c.registration ? rules.string() : "", "0"))),
              RunOutcome::Completed);
    EXPECT_EQ(run.RegistrationRules().size(), c.rules);
    std::size_t pdfFindings = 0;
    for (const std::string& message : Column(Grid(kGridPdf), 1)) pdfFindings += message.find("】") != std::string::npos;
    EXPECT_EQ(pdfFindings, c.pdfFindings);
    EXPECT_EQ(fresh.handOvers, std::vector<bool>{c.allowed});
  }
  engine->ui = &host;
}

// The limit of findings the run was started with holds for its lists.
TEST_F(CheckRunTest, TheLimitOfTheRunsArgumentsHoldsForTheRun) {
  Batch(Medium("design-boring/medium", "m") / "INDEX_D.XML");
  CheckRun run(*engine, host);
  ASSERT_EQ(run.Run(Args(ResolveRunArguments(false, {}, "20"))), RunOutcome::Completed);
  EXPECT_EQ(engine->state.ErrLimit, "20");
}

// A report without its DTD: the message names the medium only in a job of several media (the
// second medium is not given: the dialog is cancelled and the stop confirmed).
TEST_F(CheckRunTest, DtdMessagesCarryTheMediumOnlyForSeveralMedia) {
  struct Case {
    int mediaCount;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, "【エラー】REPORT\\REPORT.XMLのDTDが存在しないか正しくありません。"},
      {2, "メディア番号1:REPORT\\REPORT.XMLのDTDが存在しないか正しくありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mediaCount);
    FakeHost fresh;
    fresh.engine = engine.get();
    const fs::path medium = Medium("design/1", "m" + std::to_string(c.mediaCount), 1, c.mediaCount);
    // The medium's DTD does not describe a report.
    std::ofstream(medium / "REPORT" / "REP04.DTD", std::ios::trunc) << "<!ELEMENT reportdata EMPTY>\n";
    fresh.media = {medium / "INDEX_D.XML"};
    boxes.answers = {platform::BoxResult::Yes};
    engine->ui = &fresh;
    CheckRun run(*engine, fresh);
    run.Run(Args());
    const auto messages = Column(Grid(kGridFileStructure), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], c.message);
  }
  engine->ui = &host;
}

// The boring DTD rows of every medium stay in the run's table: a DTD missing beside a data
// sheet of medium 1 is told once, under medium 1, and not again when medium 2 gets to its
// BORING.XML; a DTD missing beside a sheet of medium 2 only is told under medium 2.
TEST_F(CheckRunTest, MissingBoringDtdIsToldOnceUnderItsMedium) {
  const fs::path first = Medium("design-boring/medium", "m1", 1, 2);
  fs::remove(first / "BORING" / "TEST" / "BRG0001" / "T_IND_04.DTD");
  const fs::path second = Medium("design-boring/medium", "m2", 2, 2);
  fs::remove(second / "BORING" / "TEST" / "BRG0001" / "T_IND_04.DTD");
  fs::create_directories(second / "BORING" / "TEST" / "BRG0002");
  fs::copy_file(second / "BORING" / "TEST" / "BRG0001" / "A1202_04.DTD",
                second / "BORING" / "TEST" / "BRG0002" / "A1202_04.DTD");
  fs::copy_file(second / "BORING" / "TEST" / "BRG0001" / "TS001001.XML",
                second / "BORING" / "TEST" / "BRG0002" / "TS001001.XML");
  Batch(root / "m<>" / "INDEX_D.XML");
  CheckRun run(*engine, host);
  run.Run(Args());
  std::vector<std::string> told;
  for (const std::string& message : Column(Grid(kGridFileStructure), 0)) {
    if (message.find(".DTDが存在しません。") != std::string::npos) told.push_back(message);
  }
  EXPECT_EQ(told,
            (std::vector<std::string>{"【エラー】メディア番号1:BORING\\TEST\\BRG0001\\T_IND_04.DTDが存在しません。",
                                      "【エラー】メディア番号2:BORING\\TEST\\BRG0002\\T_IND_04.DTDが存在しません。"}));
}

}  // namespace
}  // namespace varnel::engine
