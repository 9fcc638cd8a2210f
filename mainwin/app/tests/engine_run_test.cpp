// The check run over the engine on a tiny construction medium: a management
// file and a plan file whose stand-in checker leaves one finding in the result store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/check_run.h"
#include "engine/editions.h"
#include "engine/plugin_calls.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "fixture_medium.h"
#include "mainwin/app/batch_answers.h"
#include "mainwin/app/batch_job.h"
#include "mainwin/check_sel_model.h"
#include "mainwin/engine_check_sel_host.h"
#include "mainwin/kankyo_settings.h"
#include "mainwin/run_options_adapter.h"
#include "platform/cp932.h"
#include "platform/dynlib.h"
#include "platform/hooks.h"
#include "program_folder_copy.h"
#include "shared/result_store.h"
#include "folders_under_test.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;

// The program around the run: the selection as the program creates it, and the engine's
// progress lines.
class FakeWindows : public engine::CheckRunHost, public engine::NullUserInterface {
 public:
  engine::Engine* engine = nullptr;
  std::vector<std::string> reasons;
  std::vector<std::string> progress;
  bool reportHandedOver = false;

  bool IsBatch() const override { return engine->IsBatch(); }
  bool AskForMedium() override { return false; }
  // The selection as a batch run makes it (no dialog), handed to the engine.
  bool ChooseCheckTargets(const engine::RunContext& run) override {
    EngineCheckSelHost host(*engine, {});
    const CheckSelOutcome outcome = SelectCheckTargets(checkSel, MakeCheckSelRun(*engine, run, engine->state.AutoMode), host);
    FillRunOptions(engine->options, KankyoSettings{}, checkSel);
    return !outcome.cancelled;
  }
  CheckSelModel checkSel;
  void ShowProgress(bool) override {}
  void SetProgressText(const std::string&, const std::string& line2, const std::string&) override {
    progress.push_back(line2);
  }
  void SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int, int) override {
    SetProgressText(msg1, msg2, msg3);
  }
  void SetMainWindowEnabled(bool) override {}
  void RunCompleted(bool) override { reportHandedOver = true; }
  void NoteFailureReason(const std::string& reason) override { reasons.push_back(reason); }
};

// The settings' limit of 0: no limit.
const engine::RunArguments kArguments = engine::ResolveRunArguments(false, {}, "0");

// The same as the unattended job over one management file.
engine::RunArguments JobOf(const std::filesystem::path& index) {
  engine::RunArguments arguments = kArguments;
  arguments.batch = engine::BatchInputs{index.string(), {}, 0, {}};
  return arguments;
}

class EngineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("varnel-engine-run-" + std::to_string(rd()) + std::to_string(rd()));
    program_ = root_ / "bin";
    media_ = root_ / "media";
    const fs::path data = varnel::DataFolderUnderTest();
    fs::create_directories(program_);
    for (const char* folder : {"CheckFile", "DtdLib", "XML"}) {
      fs::copy(data / folder, program_ / folder, fs::copy_options::recursive);
    }
    fs::copy_file(data / "Reserved.txt", program_ / "Reserved.txt");
    fs::copy_file(data / "Kankyo.ini", program_ / "Kankyo.ini");
    ASSERT_TRUE(shared::CreateEmptyStore(program_ / engine::kTemplateStoreName));
    varnel::CopyFromProgramFolder("Morvath", program_);
    varnel::CopyFromProgramFolder(platform::PluginFileName("MorvathScan"), program_);
    const fs::path plugin = VARNEL_FINDING_PLUGIN;
    for (const char* name : {"FenraA", "FenraB", "FenraC", "FenraD"}) {
      fs::copy_file(plugin, program_ / platform::PluginFileName(name));
    }

    testing::WriteConstructionMedium(media_, true);

    fs::create_directories(root_ / "temp");
    fs::permissions(root_ / "temp", fs::perms::owner_all, fs::perm_options::replace);
    setenv("VARNEL_TEMP", (root_ / "temp").c_str(), 1);
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return BatchAnswer(box);
    });
  }
  void TearDown() override {
    platform::SetMessageBoxHook({});
    unsetenv("VARNEL_TEMP");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Calls() const {
    std::ifstream in(root_ / "temp" / "TMP_C_CHK" / "calls.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root_, program_, media_;
  std::vector<std::string> boxes_;
};

TEST_F(EngineRunTest, ConstructionMediumGoesThroughTheEngineSteps) {
  FakeWindows windows;
  engine::Engine engine(program_, &windows);
  windows.engine = &engine;
  ASSERT_TRUE(engine::PrepareWorkFolder(engine));  // the main window's creation
  const fs::path work = root_ / "temp" / "TMP_C_CHK";
  std::ofstream(work / "LEFTOVER.TXT") << "an earlier run";

  engine::CheckRun run(engine, windows);
  const engine::RunOutcome outcome = run.Run(JobOf(media_ / "INDEX_C.XML"));
  ASSERT_EQ(outcome, engine::RunOutcome::Completed)
      << ::testing::PrintToString(windows.reasons) << "\n"
      << ::testing::PrintToString(engine.grids[engine::kGridFileStructure].cells) << ::testing::PrintToString(boxes_);

  // The run started over in an emptied work folder, with the management file's kind.
  EXPECT_FALSE(fs::exists(work / "LEFTOVER.TXT"));
  EXPECT_TRUE(windows.reasons.empty()) << ::testing::PrintToString(windows.reasons);
  EXPECT_TRUE(windows.reportHandedOver);
  EXPECT_EQ(engine.state.CheckKind, "C");
  EXPECT_EQ(engine.state.MediaNo, 1);

  // The plan file was bound to the plug-in of its edition and called once.
  EXPECT_EQ(engine::GetXmlEdition(engine, "PLAN\\PLAN.XML").Code(), "H2209");
  EXPECT_NE(Calls().find("MSXMLParsingPlan;PLAN\\PLAN.XML;1\n"), std::string::npos) << Calls();
  EXPECT_TRUE(fs::exists(root_ / "temp" / "TMP_C_CHK" / "CD" / "PLAN" / "PLAN.XML"));
  EXPECT_NE(std::find(windows.progress.begin(), windows.progress.end(), "PLAN\\PLAN.XMLのバージョン情報を取得中"),
            windows.progress.end());

  // Its finding reached the element-contents list, marked, and its tab caption.
  const engine::GridModel& contents = engine.grids[engine::kGridElements];
  ASSERT_EQ(contents.RowCount(), 2u);
  EXPECT_EQ(contents.Cell(1, 0), "1");
  EXPECT_EQ(contents.Cell(1, 1), "PLAN\\PLAN.XML");
  EXPECT_EQ(contents.Cell(1, 2), "<施工計画書名称>");
  EXPECT_NE(contents.Cell(1, 4).find("【エラー】"), std::string::npos) << contents.Cell(1, 4);
  EXPECT_NE(contents.Cell(1, 4).find("内容が記述されていません。"), std::string::npos);
  EXPECT_EQ(engine.grids.captions[engine::kGridElements], "XML要素内容: 1 (0) 件");
  // The stand-in plug-in writes none of the lists that declare the medium's folders and
  // files: the file-structure list holds only their undeclared-item notices, and comes first.
  const engine::GridModel& structure = engine.grids[engine::kGridFileStructure];
  ASSERT_GE(structure.RowCount(), 2u);
  for (std::size_t row = 1; row < structure.RowCount(); ++row) {
    EXPECT_EQ(structure.Cell(row, 0).rfind("【注意】XMLに記載のない", 0), 0u) << structure.Cell(row, 0);
  }
  EXPECT_EQ(engine.grids.activePage, 0);
}

TEST_F(EngineRunTest, MissingPluginOfAnEditionSkipsTheFileWithoutAMessage) {
  FakeWindows windows;
  engine::Engine engine(program_, &windows);
  windows.engine = &engine;
  ASSERT_TRUE(engine::PrepareWorkFolder(engine));
  fs::remove(program_ / platform::PluginFileName("FenraB"));  // the plan file's edition

  engine::CheckRun run(engine, windows);
  // The plan file is passed over without a word; its listed files cannot be looked for
  // either, since the same plug-in does that: the unattended run ends there with that reason.
  EXPECT_EQ(run.Run(JobOf(media_ / "INDEX_C.XML")), engine::RunOutcome::Stopped);
  EXPECT_EQ(windows.reasons,
            std::vector<std::string>{engine::BatchCallFailureText(
                "PLAN\\PLAN.XML:CallDllFileExistsCheckPlan", "プラグイン「" + (program_ / platform::PluginFileName("FenraB")).string() +
                                                                 "」がありません。プログラムのフォルダを入れ直してください。")});
  EXPECT_FALSE(windows.reportHandedOver);
  EXPECT_EQ(Calls().find("MSXMLParsingPlan"), std::string::npos) << Calls();
  EXPECT_EQ(engine.grids.captions[engine::kGridElements], "XML要素内容: 0 (0) 件");
  for (const std::string& box : boxes_) EXPECT_EQ(box.find("MSXMLParsing"), std::string::npos) << box;
}

// A batch job stopped by a failed plug-in call keeps that reason, naming the file and the
// call, when its winding down fails too (here the result store is gone; under a memory
// limit it is memory that runs out again): what follows a stop does not replace its cause.
TEST_F(EngineRunTest, BatchJobStoppedByAFailedCallKeepsThatReason) {
  setenv("VARNEL_TEST_PLAN_CALL", "fails", 1);
  const fs::path report = root_ / "out" / "report.csv";
  BatchJob job(ParseCommandLine({(media_ / "INDEX_C.XML").string(), report.string(), "0"}), program_);
  const BatchExit exitCode = job.Run();
  unsetenv("VARNEL_TEST_PLAN_CALL");
  EXPECT_EQ(exitCode, BatchExit::Failed);
  EXPECT_FALSE(fs::exists(report));
  const auto reason = platform::ReadFileBytes((root_ / "out" / "ChkErrRes.txt").string());
  EXPECT_EQ(platform::Cp932ToUtf8(reason.value_or("")),
            "失敗理由,\"" +
                engine::BatchCallFailureText("PLAN\\PLAN.XML:CallDllMSXMLParsing",
                                             "プラグイン「" + (program_ / platform::PluginFileName("FenraB")).string() +
                                                 "」のMSXMLParsingPlanが失敗しました。") +
                "\"\r\n");
}

// The findings limit in a batch run: the question is answered No, so the run goes on
// with no limit; any other question keeps its default.
TEST_F(EngineRunTest, BatchAnswersTheFindingsLimitQuestionNo) {
  engine::Engine engine(program_);
  const engine::RunContext job{JobOf(media_ / "INDEX_C.XML")};
  const engine::Engine::RunScope serving(engine, job);
  engine::InitResultGrids(engine.grids);
  engine.state.ErrLimit = "2";
  engine.state.ErrCount = 1;
  engine::AddFileStrcFinding(engine, {std::string(engine::ids::kEntryMissing), {"PLAN"}});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "エラーが2件以上発生しました。処理を中断しますか？");
  EXPECT_FALSE(engine.state.CancelFlag);
  EXPECT_EQ(engine.state.ErrLimit, "9999");

  // What stderr gets says what the job did, never a question left unanswered.
  struct Case {
    std::string text;
    platform::BoxButtons buttons;
    platform::BoxResult fallback;
    platform::BoxResult answer;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"エラーが20件以上発生しました。処理を中断しますか？", platform::BoxButtons::YesNo, platform::BoxResult::Yes,
       platform::BoxResult::No, "Varnel: エラーが20件以上発生しました。一括チェックは中断せず、上限を9999件にして続けます。\n"},
      {"処理を中断してよろしいですか？", platform::BoxButtons::YesNo, platform::BoxResult::Yes,
       platform::BoxResult::Yes, "Varnel: 処理を中断してよろしいですか？（一括チェックでは「はい」として進めます。）\n"},
      {"エラーが9999件以上発生しました。処理を中断します。", platform::BoxButtons::Ok, platform::BoxResult::Ok,
       platform::BoxResult::Ok, "Varnel: エラーが9999件以上発生しました。処理を中断します。\n"},
  };
  for (const Case& c : cases) {
    platform::MessageBoxRequest box;
    box.caption = "Varnel";
    box.text = c.text;
    box.buttons = c.buttons;
    box.defaultResult = c.fallback;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(BatchAnswer(box), c.answer) << c.text;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace
}  // namespace varnel::mainwin
