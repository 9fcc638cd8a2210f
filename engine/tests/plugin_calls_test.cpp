#include <gtest/gtest.h>

#include <functional>

#include "engine/checks_not_built.h"
#include "engine/compatibility.h"
#include "engine/plugin_calls.h"
#include "engine_fixture.h"
#include "platform/dynlib.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"
#include "shared/result_store.h"
#include "store_opens.h"

namespace varnel::engine::testing {
namespace {

// Records what the engine asks of the window.
class RecordingUi : public NullUserInterface {
 public:
  void ShowProgress(bool visible) override { progressVisible = visible; }
  void SetMainWindowEnabled(bool enabled) override { windowEnabled = enabled; }
  bool progressVisible = true;
  bool windowEnabled = false;
};

class PluginCallsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine_.ui = &ui_;
  }
  ExistsVerdict Exists(const std::string& xml, const std::string& exportName, const std::string& edition,
                       const std::vector<std::string>& lists, int count = 1) {
    return CallFileExistsExport(engine_, xml, exportName, edition, lists, count);
  }
  RecordingUi ui_;
};

TEST_F(PluginCallsTest, BindingFoldsEditionsOntoAnotherPlugin) {
  struct Case {
    const char* kind;
    const char* xml;
    const char* edition;
    const char* plugin;
    const char* exportName;
  } cases[] = {
      {"D", "REPORT\\REPORT.XML", "R0603", "MaltoD", "MSXMLParsingReport"},
      {"D", "PHOTO\\PHOTO.XML", "H2209", "LumaA", "MSXMLParsingPhoto"},
      {"C", "INDEX_C.XML", "R0802", "FenraD", "MSXMLParsingIndexC"},
      {"D", "INDEX_D.XML", "R0603", "MaltoD", "MSXMLParsingIndexD"},
      {"C", "DRAWINGS\\DRAWINGS.XML", "H2005", "PlenzA", "MSXMLParsingDrawing"},
      {"D", "SURVEY\\DOC\\SURV_DOC.XML", "R0712", "TriskD", "MSXMLParsingSurveyDoc"},
      {"D", "SURVEY\\KITEN\\SURV_KTN.XML", "R0303", "TriskB", "MSXMLParsingSurveyOther"},
      {"C", "BORING\\OTHRS\\OTHRFLS.XML", "H2810", "OrtaB", "MSXMLParsingBoringOthrfls"},
      {"C", "BORING\\TEST\\STLIST.XML", "H1606", "", "MSXMLParsingBoringStlist"},
      {"C", "PLAN\\PLAN.XML", "H3103", "FenraC", "MSXMLParsingPlan"},
      {"C", "CORV\\X.XML", "H2005", "", ""},
  };
  for (const auto& c : cases) {
    engine_.state.CheckKind = c.kind;
    const auto b = BindParse(engine_, c.xml, c.edition);
    EXPECT_EQ(b.plugin, c.plugin) << c.xml;
    EXPECT_EQ(b.exportName, c.exportName) << c.xml;
  }
}

// Every management file is bound to its kind's family and its own parse export, whatever
// plug-in serves the edition; other files of a kind's folder are bound to none.
TEST_F(PluginCallsTest, BindingTakesTheFamilyAndExportOfTheFile) {
  struct Case {
    const char* xml;
    const char* edition;
    PluginFamily family;
    const char* exportName;
  } cases[] = {
      {"OPENREP\\OPENREP.XML", "R0403", PluginFamily::Design, "MSXMLParsingOpenRep"},
      {"MEET\\MEET.XML", "H2005", PluginFamily::Construction, "MSXMLParsingMeet"},
      {"OTHRS\\OTHRS.XML", "H2005", PluginFamily::Construction, "MSXMLParsingOthrs"},
      {"DRAWING\\DRAWING.XML", "H2005", PluginFamily::Drawing, "MSXMLParsingDrawing"},
      {"DRAWINGF\\DRAWINGF.XML", "H2005", PluginFamily::Drawing, "MSXMLParsingDrawing"},
      {"BORING\\BORING.XML", "H2810", PluginFamily::Boring, "MSXMLParsingBoring"},
      {"BORING\\PIC\\COREPIC.XML", "H2810", PluginFamily::Boring, "MSXMLParsingBoringCorepic"},
      {"BORING\\TEST\\GRNDTST.XML", "H2810", PluginFamily::Boring, "MSXMLParsingBoringGrndtst"},
      {"BORING\\TEST\\STLIST.XML", "H2810", PluginFamily::None, ""},  // the per-test lists' editions
      {"BORING\\DATA\\BED0000.XML", "H2810", PluginFamily::None, ""},
      {"SURVEY\\SURVEY.XML", "R0303", PluginFamily::Survey, "MSXMLParsingSurvey"},
      {"SURVEY\\SGTN\\SURV_SGT.XML", "R0303", PluginFamily::Survey, "MSXMLParsingSurveyOther"},
      {"INDEX_D.XML", "R0303", PluginFamily::Design, "MSXMLParsingIndexD"},
      {"PHOTO\\PHOTO.XML", "H2005", PluginFamily::Photo, "MSXMLParsingPhoto"},
      {"PHOTO\\PIC\\PHOTO.XML", "H2005", PluginFamily::None, ""},
  };
  for (const auto& c : cases) {
    const auto b = BindParse(engine_, c.xml, c.edition);
    EXPECT_EQ(b.family, c.family) << c.xml;
    EXPECT_EQ(b.exportName, c.exportName) << c.xml;
  }
}

TEST_F(PluginCallsTest, RegisterFollowsTheKindOfTheMedium) {
  WriteText(media_ / "INDEX_C.XML", "<a/>");
  EXPECT_EQ(BindParse(engine_, "REGISTER\\REGISTER.XML", "H2209").plugin, "FenraB");
  std::filesystem::remove(media_ / "INDEX_C.XML");
  WriteText(media_ / "INDEX_D.XML", "<a/>");
  EXPECT_EQ(BindParse(engine_, "REGISTER\\REGISTER.XML", "R0203").plugin, "MaltoC");
  std::filesystem::remove(media_ / "INDEX_D.XML");
  const auto none = BindParse(engine_, "REGISTER\\REGISTER.XML", "R0203");
  EXPECT_EQ(none.family, PluginFamily::None);
  EXPECT_EQ(none.exportName, "MSXMLParsingRegister");
}

TEST_F(PluginCallsTest, StatusesThroughARealLibrary) {
  InstallTestPlugin("FenraA");
  engine_.state.CurXmlName = "PLAN\\PLAN.XML";
  struct Case {
    const char* answer;
    PluginVerdict handled;
    std::size_t fileRows;
    std::size_t xmlRows;
    bool cancel;
  } cases[] = {
      {"", PluginVerdict::GoOn, 0, 0, false},
      {"1notice|1", PluginVerdict::GoOn, 1, 0, false},
      {"2broken|1", PluginVerdict::XmlGotMessage, 0, 1, false},
      {"3other|1", PluginVerdict::XmlGotMessage, 1, 0, false},
      {"4", PluginVerdict::StopRun, 0, 0, true},
  };
  for (const auto& c : cases) {
    InitResultGrids(engine_.grids);
    engine_.state.StrcErrTbl.clear();
    engine_.state.CancelFlag = false;
    std::string status;
    CallDllMSXMLParsing(engine_, "FenraA", std::string("PLAN\\PLAN.XML|") + c.answer, "MSXMLParsingPlan", status);
    ASSERT_TRUE(boxes_.empty()) << boxes_[0].text;
    EXPECT_EQ(HandlePluginResult(engine_, XmlAnswer::FromStatus(status)), c.handled) << c.answer;
    EXPECT_EQ(engine_.grids[kGridFileStructure].Cell(1, 0).empty() ? 0u : 1u, c.fileRows) << c.answer;
    EXPECT_EQ(engine_.state.StrcErrTbl.size(), c.xmlRows) << c.answer;
    EXPECT_EQ(engine_.state.CancelFlag, c.cancel) << c.answer;
  }
  ASSERT_EQ(engine_.grids[kGridXmlStructure].RowCount(), 2u);
}

TEST_F(PluginCallsTest, CountersComeBackFromTheCall) {
  InstallTestPlugin("FenraA");
  engine_.state.ErrLimit = "20";
  engine_.state.ErrCount = 18;
  std::string status;
  CallDllMSXMLParsing(engine_, "FenraA", "PLAN\\PLAN.XML||5", "MSXMLParsingPlan", status);
  EXPECT_EQ(engine_.state.ErrCount, 23);  // past the limit: the plug-in's number stands
  CallDllMSXMLParsing(engine_, "FenraA", "PLAN\\PLAN.XML|limit", "MSXMLParsingPlan", status);
  EXPECT_EQ(engine_.state.ErrLimit, "9999");
}

TEST_F(PluginCallsTest, PhotoPluginGetsTheKindAsExtra) {
  InstallTestPlugin("LumaA");
  engine_.state.CheckKind = "D";
  engine_.state.MediaNo = 2;
  std::string status;
  CallDllMSXMLParsing(engine_, "LumaA", "PHOTO\\PHOTO.XML|echo", "MSXMLParsingPhoto", status);
  EXPECT_NE(status.find("extra=D;mno=2;"), std::string::npos) << status;
  CallDllMSXMLParsingBoring(engine_, "LumaA", "BORING\\BORING.XML|echo", "MSXMLParsingBoring", status);
  EXPECT_NE(status.find("kind=C;extra=;"), std::string::npos) << status;
}

TEST_F(PluginCallsTest, FailuresShowTheWrapperTextAndTheRunGoesOn) {
  InstallTestPlugin("FenraA");
  struct Case {
    const char* plugin;
    const char* xml;
    const char* exportName;
  } cases[] = {
      {"FenraB", "PLAN\\PLAN.XML", "MSXMLParsingPlan"},        // no library
      {"FenraA", "PLAN\\PLAN.XML", "MSXMLParsingNothing"},     // no export
      {"FenraA", "PLAN\\PLAN.XML|fail", "MSXMLParsingPlan"},   // failed call
  };
  for (const auto& c : cases) {
    boxes_.clear();
    ui_.progressVisible = true;
    std::string status = "";
    CallDllMSXMLParsing(engine_, c.plugin, c.xml, c.exportName, status);
    EXPECT_EQ(status, "");
    ASSERT_EQ(boxes_.size(), 1u) << c.xml;
    EXPECT_EQ(boxes_[0].text, std::string(c.xml) + ":CallDllMSXMLParsing " +
                                  "Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。");
    EXPECT_FALSE(ui_.progressVisible);
    EXPECT_FALSE(ui_.windowEnabled);  // a second run must not start under this one
  }
}

// Unattended, a call that failed (no library, no export, a failed return) leaves its XML or
// list unchecked: no box, the wrapper's text with why becomes the run's failure reason, and the run
// stops at its next cancel test (an existence wrapper answers "cancelled").
TEST_F(PluginCallsTest, BatchFailureStopsTheRunWithTheWrapperText) {
  InstallTestPlugin("FenraA");
  // A plug-in built for another version of the interface.
  std::filesystem::copy_file(VARNEL_ENGINE_OTHER_ABI_PLUGIN, program_ / platform::PluginFileName("FenraC"));
  SetBatch(true);
  // The reason names the plug-in file and the cause, with what to do, never a restart.
  const std::string failure = " Dllの呼び出しに失敗しました。";
  const std::string reinstall = "プログラムのフォルダを入れ直してください。";
  const auto plugin = [this](const char* name) {
    return "プラグイン「" + (program_ / platform::PluginFileName(name)).string() + "」";
  };
  struct Case {
    const char* name;
    std::function<bool()> call;  // an existence wrapper stops the run; a parse call leaves a status
    bool answer;
    std::string reason;
  } cases[] = {
      {"no library",
       [this] {
         std::string status;
         CallDllMSXMLParsing(engine_, "FenraB", "PLAN\\PLAN.XML", "MSXMLParsingPlan", status);
         return !status.empty();
       },
       false, "PLAN\\PLAN.XML:CallDllMSXMLParsing" + failure + plugin("FenraB") + "がありません。" + reinstall},
      {"no export",
       [this] {
         std::string status;
         CallDllMSXMLParsing(engine_, "FenraA", "MEET\\MEET.XML", "MSXMLParsingNothing", status);
         return !status.empty();
       },
       false, "MEET\\MEET.XML:CallDllMSXMLParsing" + failure + plugin("FenraA") + "にMSXMLParsingNothingがありません。" +
                  reinstall},
      {"failed existence call",
       [this] { return Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H2005", {"fail"}) == ExistsVerdict::StopRun; },
       true, "PLAN\\PLAN.XML:CallDllFileExistsCheckPlan" + failure + plugin("FenraA") + "のFileExistsCheckPlanが失敗しました。"},
      {"another interface version",
       [this] {
         return Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H3103", {"<1*A.PDF>"}) == ExistsVerdict::StopRun;
       },
       true, "PLAN\\PLAN.XML:CallDllFileExistsCheckPlan" + failure + plugin("FenraC") +
                 "はこのVarnelとは別の版のプラグインです（ABIの版 " + std::to_string(VARNEL_ABI_VERSION + 1) +
                 "、必要な版 " + std::to_string(VARNEL_ABI_VERSION) + "）。" + reinstall},
      // An export the kind's table does not name for the file, or the plug-in lacks, is no pass.
      {"export of another file",
       [this] { return Exists("PLAN\\PLAN.XML", "FileExistsCheckMeet", "H2005", {"<1*A.PDF>"}) == ExistsVerdict::StopRun; },
       true, "PLAN\\PLAN.XML:CallDllFileExistsCheckMeet" + failure + "この版のファイルを調べるプラグインがありません。"},
      {"export the plug-in lacks",
       [this] { return Exists("MEET\\MEET.XML", "FileExistsCheckMeet", "H2209", {""}) == ExistsVerdict::StopRun; },
       true, "MEET\\MEET.XML:CallDllFileExistsCheckMeet" + failure + plugin("FenraB") + "がありません。" + reinstall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.state.CancelFlag = false;
    ui_.progressVisible = true;
    EXPECT_EQ(c.call(), c.answer);
    EXPECT_TRUE(engine_.state.CancelFlag);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].text;
    EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"" + c.reason + "\"\r\n");
    EXPECT_FALSE(ui_.progressVisible);
  }
  // A call that went through changes nothing of that.
  engine_.state.CancelFlag = false;
  EXPECT_EQ(Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H2005", {"<1*A.PDF>"}), ExistsVerdict::GoOn);
  EXPECT_FALSE(engine_.state.CancelFlag);
}

// Why a call failed is told as a debug line: the plug-in, the export and the cause, with
// the reason a failing export gave.
TEST_F(PluginCallsTest, DebugLinesTellWhyACallFailed) {
  InstallTestPlugin("FenraA");
  setenv("VARNEL_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  std::string status;
  CallDllMSXMLParsing(engine_, "FenraB", "PLAN\\PLAN.XML", "MSXMLParsingPlan", status);
  CallDllMSXMLParsing(engine_, "FenraA", "PLAN\\PLAN.XML", "MSXMLParsingNothing", status);
  CallDllMSXMLParsing(engine_, "FenraA", "PLAN\\PLAN.XML|fail|PLAN.XMLを最後まで読み込めません", "MSXMLParsingPlan",
                      status);
  const std::string told = ::testing::internal::GetCapturedStderr();
  unsetenv("VARNEL_DEBUG");
  EXPECT_NE(told.find("[debug] FenraB MSXMLParsingPlan: 読み込めません "), std::string::npos) << told;
  EXPECT_NE(told.find("[debug] FenraA MSXMLParsingNothing: エクスポートがありません\n"), std::string::npos) << told;
  EXPECT_NE(told.find("[debug] FenraA MSXMLParsingPlan: 失敗を返しました -1 PLAN.XMLを最後まで読み込めません\n"),
            std::string::npos)
      << told;
}

TEST_F(PluginCallsTest, PresenceTestedCallsAreSkippedSilently) {
  engine_.state.CheckKind = "C";
  EXPECT_EQ(CallXmlParsingPlugin(engine_, "PLAN\\PLAN.XML", "H2005"), "");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(FindCheckedXmlMedia(engine_, "PLAN\\PLAN.XML"), 1);
  EXPECT_EQ(CallXmlParsingPlugin(engine_, "PLAN\\PLAN.XML", "H1606"), "");  // no plug-in for the edition
  EXPECT_TRUE(boxes_.empty());
}

// The drawing and photo checkers are called without the presence test: a missing library
// is a failed call with the XML in front, recorded as checked, and the run goes on.
TEST_F(PluginCallsTest, MissingDrawingOrPhotoPluginIsAFailedCall) {
  for (const char* xml : {"DRAWING\\DRAWING.XML", "PHOTO\\PHOTO.XML"}) {
    boxes_.clear();
    EXPECT_EQ(CallXmlParsingPlugin(engine_, xml, "H2005"), "");
    ASSERT_EQ(boxes_.size(), 1u) << xml;
    EXPECT_EQ(boxes_[0].text, std::string(xml) + ":CallDllMSXMLParsing " +
                                  "Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。");
    EXPECT_EQ(FindCheckedXmlMedia(engine_, xml), 1);
  }
}

// The drawing exports receive the XML path and medium, and nothing in the extra slot.
TEST_F(PluginCallsTest, DrawingPluginGetsItsPathAndMedium) {
  InstallTestPlugin("PlenzA");
  engine_.state.CheckKind = "C";
  engine_.state.MediaNo = 2;
  std::string status;
  CallDllMSXMLParsing(engine_, "PlenzA", "DRAWINGF\\DRAWINGF.XML|echo", "MSXMLParsingDrawing", status);
  EXPECT_NE(status.find("export=MSXMLParsingDrawing;kind=C;extra=;mno=2;"), std::string::npos) << status;
}

// One generic call serves every existence export: the kind's family and edition pick the
// plug-in, and the lists land in the export's slots in the kind's order.
TEST_F(PluginCallsTest, ExistenceExportsByOneCall) {
  InstallTestPlugin("FenraA");
  EXPECT_EQ(Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H2005", {"<1*A.PDF>"}), ExistsVerdict::GoOn);
  EXPECT_EQ(engine_.state.ErrCount, 1);
  EXPECT_EQ(Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H2005", {"cancel"}), ExistsVerdict::StopRun);
  EXPECT_TRUE(boxes_.empty());
  // Interactive: a failed call is told in a box and the run goes on.
  EXPECT_EQ(Exists("PLAN\\PLAN.XML", "FileExistsCheckPlan", "H2005", {"fail"}), ExistsVerdict::GoOn);
  EXPECT_EQ(Exists("MEET\\MEET.XML", "FileExistsCheckMeet", "H2209", {""}), ExistsVerdict::GoOn);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "MEET\\MEET.XML:CallDllFileExistsCheckMeet "
                            "Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。");

  // The photo export receives the PHOTO\DRA list in its second slot; H2209 is served by H2005.
  InstallTestPlugin("LumaA");
  EXPECT_EQ(Exists("PHOTO\\PHOTO.XML", "FileExistsCheckPhoto", "H2209", {"<1*P.JPG>", "<1*D.JPG>"}),
            ExistsVerdict::GoOn);
  EXPECT_EQ(engine_.state.ErrCount, 9);

  // Each drawing folder's export gets its list and the number of media.
  InstallTestPlugin("PlenzA");
  EXPECT_EQ(Exists("DRAWING\\DRAWING.XML", "FileExistsCheckDraw", "H2005", {"<2*D.P21*10>"}, 2), ExistsVerdict::GoOn);
  EXPECT_EQ(engine_.state.ErrCount, 2012);
  EXPECT_EQ(Exists("DRAWINGS\\DRAWINGS.XML", "FileExistsCheckDrawS", "H2005", {"<1*D.P21*10>"}, 3),
            ExistsVerdict::GoOn);
  EXPECT_EQ(engine_.state.ErrCount, 3012);
  EXPECT_EQ(Exists("DRAWINGF\\DRAWINGF.XML", "FileExistsCheckDrawF", "H2005", {"cancel"}), ExistsVerdict::StopRun);
  EXPECT_EQ(boxes_.size(), 2u);
}


// A run loads each plug-in once and holds the result store open: its calls are served by
// one load of the library and write through the one store, each call's rows saved and read
// back through it; the next run loads the library afresh, and a closed run's rows are read
// from the file.
TEST_F(PluginCallsTest, ARunKeepsItsPluginsLoadedAndItsStoreOpen) {
  InstallTestPlugin("FenraA");
  const std::filesystem::path store = engine_.WorkPath(std::string(shared::work::kResultStore));
  ASSERT_TRUE(shared::CreateEmptyStore(store));
  const std::string xml = "PLAN\\PLAN.XML|row|" + store.string();
  const auto call = [&] {
    std::string status;
    CallDllMSXMLParsing(engine_, "FenraA", xml, "MSXMLParsingPlan", status);
    return status;
  };
  std::vector<std::string> statuses;
  int opens = 0;
  {
    const varnel::testing::StoreOpens counted;
    const PluginSession::RunScope run(engine_.plugins);
    for (int i = 0; i < 3; ++i) statuses.push_back(call());
    EXPECT_EQ(engine_.plugins.ReadStoredRows(store).value_or(std::vector<shared::ErrDataRow>{}).size(), 3u);
    opens = counted.count();
  }
  EXPECT_EQ(statuses, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(engine_.plugins.ReadStoredRows(store).value_or(std::vector<shared::ErrDataRow>{}).size(), 3u);
  {
    const PluginSession::RunScope run(engine_.plugins);
    EXPECT_EQ(call(), "1");
  }
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace varnel::engine::testing
