/*
 * Runs the choice of check targets from start to finish with a fake host, for interactive, batch
 * and registration runs. The fixture ties a model, a run description, the host and a temporary ini
 * file together; a test sets these up, calls Run() and then reads the model's boxes, the host's
 * call counts, the file and the returned view texts. What decides the works boxes is the standard
 * named in the management file, together with the saved choice, the file's tags or the batch
 * number. The last test computes the view texts from a model directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "mainwin/select_check_targets.h"
#include "message_capture.h"
#include "temp_dir.h"

namespace varnel::mainwin {
namespace {

using I = CheckSelItem;
using platform::testing::MessageCapture;
using testing::TempDir;

// Answers tag queries from a map and counts the calls whose number matters to the tests. The
// user's part in the dialog is a function that a test can replace.
class FakeHost : public CheckSelHost {
 public:
  std::map<std::string, std::string> tags;
  std::string edition = "H3103";
  // Presses OK by default, so tests that are not about the user's answer need not set it.
  std::function<void(CheckSelModel&)> dialog = [](CheckSelModel& m) { m.Accept(); };
  // Not owned, and needed before the dialog is shown; Fixture points it at its own model.
  CheckSelModel* model = nullptr;
  char kind = 'C';
  int refreshWithPatch = 0;
  int refreshWithoutPatch = 0;
  int reRegistered = 0;
  int shown = 0;

  void RefreshManagementCopy(bool patch) override { ++(patch ? refreshWithPatch : refreshWithoutPatch); }
  std::string ManagementTagValue(std::string_view tag) override {
    auto it = tags.find(std::string(tag));
    // An absent tag gives an empty string, which the selection treats as a management file without
    // a standard.
    return it == tags.end() ? "" : it->second;
  }
  shared::Edition IndexEditionByDtdVersion() override { return shared::Edition::Parse(edition); }
  void ShowCheckSelDialog() override {
    ++shown;
    // The model is laid out before the user's part runs, so what that function changes is not
    // overwritten by the layout.
    model->LayOutForKind(kind);
    dialog(*model);
  }
  void RegisterManagementEditionAnew() override { ++reRegistered; }
};

// Everything one run needs. The host points at the model beside it, so a fixture has to stay where
// it was built. Message boxes are captured for as long as the fixture lives.
struct Fixture {
  TempDir dir;
  CheckSelModel model;
  FakeHost host;
  CheckSelRun run;
  MessageCapture messages;

  Fixture(char kind, const std::string& standard) {
    host.model = &model;
    host.kind = kind;
    run.kind = kind;
    run.kankyoIni = dir.path() / "Kankyo.ini";
    // An empty standard leaves the tag out altogether, as in a management file that does not have
    // it.
    if (!standard.empty()) host.tags["適用要領基準"] = standard;
  }
  CheckSelOutcome Run() { return SelectCheckTargets(model, run, host); }
};

// The three ways the works boxes are settled in an interactive run. F takes the ticks from the
// management file and locks the boxes, E takes the saved choice and leaves the boxes open, and X
// clears the boxes and locks them.
enum class Block { F, E, X };

struct BlockCase {
  char kind;
  const char* standard;
  Block block;
  bool onlineStandard;
};

class InteractiveBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(InteractiveBlocks, WorksBoxesFollowTheStandard) {
  const BlockCase& c = GetParam();
  Fixture f(c.kind, c.standard);
  // The saved choice: both works boxes and the online box ticked.
  const std::string section = c.kind == 'C' ? "CHECKSELSAVE_C" : "CHECKSELSAVE_D";
  // The saved ticks and the tags disagree on purpose: CIM is saved as 1 while the file's tag says
  // 0. The state of that box therefore shows which source was used.
  f.dir.Write("Kankyo.ini", "[" + section + "]\r\nCORV=1\r\nCIM=1\r\nONLINE=1\r\n");
  f.host.tags["CORV対象"] = "1";
  f.host.tags["BIMCIM対象"] = "0";
  CheckSelOutcome out = f.Run();
  EXPECT_FALSE(out.cancelled);
  switch (c.block) {
    // CORV is ticked by its tag, and CIM stays clear because its tag is 0, although it was saved
    // as 1. The boxes are locked but their label remains enabled, and the tick is passed on to the
    // box of the kind, CI or DI.
    case Block::F:
      EXPECT_TRUE(f.model.Checked(I::CBoxCORV));
      EXPECT_FALSE(f.model.Checked(I::CBoxCIM));
      EXPECT_FALSE(f.model.Enabled(I::CBoxCORV));
      EXPECT_FALSE(f.model.Enabled(I::CBoxCIM));
      EXPECT_TRUE(f.model.Enabled(I::LblCORV));
      EXPECT_TRUE(f.model.Checked(c.kind == 'C' ? I::CBoxCI : I::CBoxDI));
      break;
    case Block::E:
      EXPECT_TRUE(f.model.Checked(I::CBoxCORV));
      EXPECT_TRUE(f.model.Checked(I::CBoxCIM));
      EXPECT_TRUE(f.model.Enabled(I::CBoxCORV));
      EXPECT_TRUE(f.model.Enabled(I::Label3));
      break;
    // The saved ticks must not survive here, and the labels are disabled along with the boxes.
    case Block::X:
      EXPECT_FALSE(f.model.Checked(I::CBoxCORV));
      EXPECT_FALSE(f.model.Checked(I::CBoxCIM));
      EXPECT_FALSE(f.model.Enabled(I::CBoxCORV));
      EXPECT_FALSE(f.model.Enabled(I::LblCORV));
      EXPECT_FALSE(f.model.Enabled(I::Label3));
      break;
  }
  // The saved online tick is kept only under a standard that allows it; otherwise the box is
  // cleared and locked. This is decided apart from the works block: for kind C both 201603 and
  // 202103 fall in E, but only the latter allows online.
  EXPECT_EQ(f.model.Checked(I::CBoxONLINE), c.onlineStandard);
  EXPECT_EQ(f.model.Enabled(I::CBoxONLINE), c.onlineStandard);
  EXPECT_TRUE(f.model.LinkFlag());
  EXPECT_TRUE(f.messages.boxes.empty());
}

// The lists of standards differ by kind: 202403-01 is X for C but F for D, and 202103-01 is E for
// C but X for D. The whole text counts, so 202303-02 does not pass for 202303-01.
INSTANTIATE_TEST_SUITE_P(
    Table, InteractiveBlocks,
    ::testing::Values(BlockCase{'C', "土木202303-01", Block::F, true}, BlockCase{'C', "土木202602-01", Block::F, true},
                      BlockCase{'C', "土木202403-01", Block::X, false}, BlockCase{'C', "土木201603-01", Block::E, false},
                      BlockCase{'C', "土木202103-01", Block::E, true}, BlockCase{'C', "土木202203-01", Block::E, true},
                      BlockCase{'C', "", Block::X, false}, BlockCase{'C', "土木202303-02", Block::X, false},
                      BlockCase{'D', "土木202303-01", Block::F, true}, BlockCase{'D', "土木202403-01", Block::F, true},
                      BlockCase{'D', "土木202602-01", Block::F, true}, BlockCase{'D', "土木202003-01", Block::E, false},
                      BlockCase{'D', "土木202203-01", Block::E, false}, BlockCase{'D', "土木202103-01", Block::X, false},
                      BlockCase{'D', "", Block::X, false}),
    [](const auto& info) { return std::string(1, info.param.kind) + "Case" + std::to_string(info.index); });

// A batch number with the two works ticks it must produce: 1 sets the first, 2 the second and 3
// both. 0 and 4 set neither.
struct BatchCase {
  int batchCheckSel;
  bool corv;
  bool cim;
};

class BatchSelection : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchSelection, NumberPresetsTheWorksBoxes) {
  for (char kind : {'C', 'D'}) {
    // With a standard in that list the management file's tags would decide, and the number under
    // test would have no effect.
    Fixture f(kind, "土木201903-01");  // outside block F's list
    f.run.batchMode = true;
    f.run.batchCheckSel = GetParam().batchCheckSel;
    CheckSelOutcome out = f.Run();
    EXPECT_FALSE(out.cancelled);
    EXPECT_EQ(f.host.shown, 0);
    EXPECT_EQ(f.model.Checked(I::CBoxCORV), GetParam().corv) << kind;
    EXPECT_EQ(f.model.Checked(I::CBoxCIM), GetParam().cim) << kind;
    // The visible mirror follows by the click rules.
    EXPECT_EQ(f.model.Checked(kind == 'C' ? I::CBoxCI : I::CBoxDI), GetParam().corv) << kind;
    // The mirror boxes are read by their own items, as the view shows these and not the two works
    // boxes behind them.
    EXPECT_EQ(f.model.Checked(kind == 'C' ? I::CBOXCI2 : I::CBoxDI2), GetParam().cim) << kind;
    ASSERT_TRUE(out.view.has_value());
    EXPECT_EQ(out.view->corvLabelShown, GetParam().corv || GetParam().cim);
    if (!GetParam().corv && !GetParam().cim) {
      EXPECT_EQ(out.view->corvNote, "");
    }
    // The main window's line says what the run is.
    const std::string works = kind == 'C' ? "BIMCIM活用工事の成果品です。" : "BIMCIM活用業務の成果品です。";
    // This line names one kind of works at a time: with number 3 both boxes are ticked, and the
    // Corvata text takes precedence.
    EXPECT_EQ(out.view->mainNote, GetParam().corv  ? "Corvata対象の成果品です。"
                                  : GetParam().cim ? works
                                                   : "") << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BatchSelection,
                         ::testing::Values(BatchCase{0, false, false}, BatchCase{1, true, false},
                                           BatchCase{2, false, true}, BatchCase{3, true, true},
                                           BatchCase{4, false, false}));

TEST(BatchSelection, BlockFOverridesTheNumberAndOnlineNeedsAutoMode) {
  Fixture f('C', "土木202303-01");
  f.run.batchMode = true;
  // The number 3 would tick both boxes. The tags say 0 and 1, so the cleared CORV box shows that
  // the tags win.
  f.run.batchCheckSel = 3;
  f.host.tags["CORV対象"] = "0";
  f.host.tags["BIMCIM対象"] = "1";
  f.run.autoMode = "1";
  f.Run();
  EXPECT_FALSE(f.model.Checked(I::CBoxCORV));
  EXPECT_TRUE(f.model.Checked(I::CBoxCIM));
  EXPECT_TRUE(f.model.Checked(I::CBoxONLINE));
  EXPECT_TRUE(f.model.Enabled(I::CBoxONLINE));

  // The standard is outside the list this time, so the number 2 does take effect, while auto mode
  // alone does not open the online box.
  Fixture g('C', "土木201903-01");
  g.run.batchMode = true;
  g.run.batchCheckSel = 2;
  g.run.autoMode = "1";  // not an online standard
  g.Run();
  EXPECT_FALSE(g.model.Checked(I::CBoxCORV));
  EXPECT_TRUE(g.model.Checked(I::CBoxCIM));
  EXPECT_FALSE(g.model.Checked(I::CBoxONLINE));
  EXPECT_FALSE(g.model.Enabled(I::CBoxONLINE));

  // This standard does allow online for kind D, as the interactive table shows, so it is the auto
  // mode of "0" that keeps the box clear.
  Fixture h('D', "土木202403-01");
  h.run.batchMode = true;
  h.run.autoMode = "0";
  h.Run();
  EXPECT_FALSE(h.model.Checked(I::CBoxONLINE));
}

TEST(BatchSelection, KindCReadsTheAutoPresetOnly) {
  Fixture f('C', "");
  f.run.batchMode = true;
  // PHOT stands in the automatic section and ticks C31. DRWS is absent there, so C41 stays clear.
  // The DRWF=0 in the saved section would clear C11 if it were read.
  f.dir.Write("Kankyo.ini", "[CHECKAUTOSEL]\r\nPHOT=1\r\n[CHECKSELSAVE_C]\r\nDRWF=0\r\n");
  f.Run();
  EXPECT_TRUE(f.model.Checked(I::CBoxC31));
  EXPECT_FALSE(f.model.Checked(I::CBoxC41));
  EXPECT_TRUE(f.model.Checked(I::CBoxC11));  // the saved interactive choice is not read
  EXPECT_TRUE(f.model.Checked(I::CBoxC21));
  // Compares the whole content, as a batch run must not write its selection back to the settings.
  EXPECT_EQ(f.dir.Read("Kankyo.ini"), "[CHECKAUTOSEL]\r\nPHOT=1\r\n[CHECKSELSAVE_C]\r\nDRWF=0\r\n");
}

TEST(Registration, KindCPresetByEdition) {
  Fixture f('C', "土木202303-01");
  f.run.registMode = true;
  // Disabled beforehand to show that the preset enables its boxes as well as ticking them.
  f.model.SetEnabled(I::CBoxC13, false);
  f.dir.Write("Kankyo.ini", "[CHECKSEL]\r\nREG=1\r\n");
  CheckSelOutcome out = f.Run();
  EXPECT_FALSE(out.cancelled);
  // A registration run shows no dialog and returns no texts for the main window.
  EXPECT_FALSE(out.view.has_value());
  EXPECT_EQ(f.host.shown, 0);
  EXPECT_EQ(f.host.refreshWithPatch, 1);
  for (I b : {I::CBoxC11, I::CBoxC13, I::CBoxC14, I::CBoxC21, I::CBoxC22, I::CBoxC23, I::CBoxC31, I::CBoxC41}) {
    EXPECT_TRUE(f.model.Checked(b)) << CheckSelItemName(b);
    EXPECT_TRUE(f.model.Enabled(b)) << CheckSelItemName(b);
  }
  EXPECT_FALSE(f.model.Checked(I::CBoxC12));  // not read from CHECKSEL for this edition
  EXPECT_TRUE(f.model.Checked(I::CBoxCORV));
  EXPECT_TRUE(f.model.Checked(I::CBoxONLINE));

  // Without a standard and with the older edition the preset does come from CHECKSEL: REG=1 ticks
  // C12 and DRWF=0 clears C11. The link flag ends up off, unlike after an interactive run.
  Fixture g('C', "");
  g.run.registMode = true;
  g.host.edition = "H2209";
  g.dir.Write("Kankyo.ini", "[CHECKSEL]\r\nREG=1\r\nDRWF=0\r\n");
  g.Run();
  EXPECT_TRUE(g.model.Checked(I::CBoxC12));
  EXPECT_FALSE(g.model.Checked(I::CBoxC11));
  EXPECT_FALSE(g.model.LinkFlag());

  // Kind D keeps the model as it was: D3 was cleared before the run and stays clear, since the
  // dialog layout that would tick it does not run.
  Fixture d('D', "");
  d.run.registMode = true;
  d.model.SetChecked(I::CBoxD3, false);
  EXPECT_FALSE(d.Run().cancelled);
  EXPECT_FALSE(d.model.Checked(I::CBoxD3));
  EXPECT_EQ(d.host.reRegistered, 0);
}

TEST(InteractiveRun, OkSavesAndRefreshesForDrawings) {
  Fixture f('D', "土木202203-01");
  // DRW is saved as 0, yet the dialog's layout ticks D3, so the file must hold DRW=1 after OK.
  // CORV=1 is accepted because this standard leaves the works boxes to the saved choice.
  f.dir.Write("Kankyo.ini", "[OTHER]\r\nKEY=abc\r\n[CHECKSELSAVE_D]\r\nDRW=0\r\nCORV=1\r\n");
  f.host.dialog = [](CheckSelModel& m) {
    m.SetChecked(I::CBoxCIM, true);  // the user ticks BIM/CIM
    m.Accept();
  };
  CheckSelOutcome out = f.Run();
  EXPECT_FALSE(out.cancelled);
  EXPECT_EQ(f.host.shown, 1);
  EXPECT_EQ(f.host.refreshWithPatch, 1);
  // The refresh without the patch belongs to the accepted path for ticked drawings; the one with
  // the patch happens for a cancelled dialog too.
  EXPECT_EQ(f.host.refreshWithoutPatch, 1);  // CBoxD3 is always ticked by the dialog
  EXPECT_EQ(f.host.reRegistered, 1);
  const std::string ini = f.dir.Read("Kankyo.ini");
  EXPECT_NE(ini.find("DRW=1"), std::string::npos);
  EXPECT_NE(ini.find("CIM=1"), std::string::npos);
  // Saving changes keys in its own section and must leave foreign sections in place.
  EXPECT_NE(ini.find("[OTHER]"), std::string::npos);
  ASSERT_TRUE(out.view.has_value());
  // The saved CORV and the CIM ticked in the dialog both appear, so the text is computed from the
  // model after the user's answer.
  EXPECT_EQ(out.view->corvNote, "Corvata対象業務（測量業務除く）、BIMCIM活用業務の成果品です。");
  EXPECT_TRUE(out.view->dCorvRow);
  EXPECT_TRUE(out.view->dBimCimRow);
  EXPECT_FALSE(out.view->cCorvRow);
}

TEST(InteractiveRun, CancelSavesNothingButSetsTheTexts) {
  // For kind C this standard uses the saved choice, so CORV=1 is already in the model when the
  // user cancels, and the texts below reflect it.
  Fixture f('C', "土木202103-01");
  f.dir.Write("Kankyo.ini", "[CHECKSELSAVE_C]\r\nCORV=1\r\n");
  f.host.dialog = [](CheckSelModel& m) { m.Cancel(); };
  CheckSelOutcome out = f.Run();
  EXPECT_TRUE(out.cancelled);
  // After a cancel there is neither the second refresh nor a new registration of the edition, and
  // the file keeps its exact bytes.
  EXPECT_EQ(f.host.refreshWithoutPatch, 0);
  EXPECT_EQ(f.host.reRegistered, 0);
  EXPECT_EQ(f.dir.Read("Kankyo.ini"), "[CHECKSELSAVE_C]\r\nCORV=1\r\n");
  ASSERT_TRUE(out.view.has_value());
  EXPECT_EQ(out.view->corvNote, "Corvata対象工事の成果品です。");
  EXPECT_TRUE(out.view->cCorvRow);
  EXPECT_FALSE(out.view->cBimCimRow);
  EXPECT_EQ(out.view->beforeH3003Note, "");
}

TEST(InteractiveRun, SettingsFailuresAreReported) {
  Fixture f('C', "");
  std::filesystem::create_directories(f.run.kankyoIni);  // unreadable and unwritable
  CheckSelOutcome out = f.Run();
  // Failing to read or to save the choice is reported but does not stop the run, which goes on as
  // accepted.
  EXPECT_FALSE(out.cancelled);
  // The order matters: the reading fails before the dialog and the saving after it, with one box
  // for each.
  EXPECT_EQ(f.messages.Texts(), (std::vector<std::string>{"CheckSelSave設定情報を取得できませんでした。",
                                                           "CheckSelSave設定情報を保存できませんでした。"}));
  EXPECT_EQ(f.messages.boxes[0].caption, "メッセージ");
  EXPECT_EQ(f.messages.boxes[0].icon, platform::BoxIcon::Error);
}

TEST(WorksView, TextsPerBoxesAndKind) {
  struct Case {
    bool corv, cim;
    char kind;
    const char* text;
  };
  // The kind chooses the wording, 工事 for C and 業務 for D. With both boxes ticked the two names are
  // joined into one sentence, and with neither the text is empty.
  const Case cases[] = {
      {false, false, 'C', ""},
      {true, true, 'C', "Corvata対象工事、BIMCIM活用工事の成果品です。"},
      {true, false, 'C', "Corvata対象工事の成果品です。"},
      {false, true, 'C', "BIMCIM活用工事の成果品です。"},
      {true, false, 'D', "Corvata対象業務（測量業務除く）の成果品です。"},
      {false, true, 'D', "BIMCIM活用業務の成果品です。"},
  };
  for (const Case& c : cases) {
    CheckSelModel m;
    m.SetChecked(I::CBoxCORV, c.corv);
    m.SetChecked(I::CBoxCIM, c.cim);
    WorksViewTexts v = ComputeWorksViewTexts(m, c.kind);
    EXPECT_EQ(v.corvNote, c.text);
    // The rows are separate for each kind, so a tick shows a row only under the kind being viewed.
    EXPECT_EQ(v.cCorvRow, c.kind == 'C' && c.corv);
    EXPECT_EQ(v.dBimCimRow, c.kind == 'D' && c.cim);
  }
  CheckSelModel m;
  // The note needs the box both ticked and visible; a tick left on a hidden box yields no text.
  m.SetChecked(I::CBoxBeforeH3003, true);
  EXPECT_EQ(ComputeWorksViewTexts(m, 'C').beforeH3003Note, "");  // hidden
  m.SetVisible(I::CBoxBeforeH3003, true);
  EXPECT_EQ(ComputeWorksViewTexts(m, 'C').beforeH3003Note,
            "平成30年3月以前に契約を締結したクレスタ庁直轄事業の工事成果品です。");
}

}  // namespace
}  // namespace varnel::mainwin
