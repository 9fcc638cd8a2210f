/*
 * Pins down how the selection boxes react to each other and to the INI file. A table drives single
 * changes through the click rules, with the link flag on or off; further tests cover
 * notifications, the BeforeH3003 rule, opening the dialog for a kind, and loading and saving. Each
 * test builds its own model, whose starting ticks matter, since a rule runs only on a real change.
 * Works box rules depend on the link flag, while the folder group rules run without it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mainwin/check_sel_model.h"
#include "temp_dir.h"

namespace varnel::mainwin {
namespace {

using I = CheckSelItem;
using testing::TempDir;

// Gathers the ticks into a map so that a whole set of boxes can be compared in a single assertion.
std::map<I, bool> CheckedOf(const CheckSelModel& m, std::initializer_list<I> items) {
  std::map<I, bool> out;
  for (I i : items) out[i] = m.Checked(i);
  return out;
}

TEST(CheckSelCreation, BoxesStartAsDesigned) {
  CheckSelModel m;
  // These starting ticks are what table cases with an empty "before" build on, so changing one
  // here can alter their meaning.
  for (I b : {I::CBoxC20, I::CBoxC21, I::CBoxC22, I::CBoxC23, I::CBoxC11, I::CBoxC12, I::CBoxC13, I::CBoxC14,
              I::CBoxD7, I::CBoxD2, I::CBoxD8, I::CBoxD3, I::CBoxD4, I::CBoxD6, I::CBoxD5, I::CBoxCORV, I::CBoxCIM,
              I::CBoxONLINE}) {
    EXPECT_TRUE(m.Checked(b)) << CheckSelItemName(b);
  }
  for (I b : {I::CBoxC30, I::CBoxC31, I::CBoxC40, I::CBoxC41, I::CBoxC50, I::CBoxBeforeH3003}) {
    EXPECT_FALSE(m.Checked(b)) << CheckSelItemName(b);
  }
  for (I b : DirectWorksGroupBoxes()) EXPECT_TRUE(m.Enabled(b)) << CheckSelItemName(b);
  // The flag starts off; tests that want linked works boxes have to switch it on themselves.
  EXPECT_FALSE(m.LinkFlag());
  EXPECT_EQ(m.Answer(), CheckSelAnswer::NotClosed);
  EXPECT_FALSE(m.Visible(I::PanelSelC));
  EXPECT_FALSE(m.Visible(I::PanelSelD));
}

TEST(CheckSelCreation, NamesRoundTrip) {
  // Walks the full list of items, so a new one with a missing or shared name fails here.
  for (I item : AllCheckSelItems()) {
    EXPECT_EQ(CheckSelItemByName(CheckSelItemName(item)), item);
  }
  // A near miss must give no value rather than the closest item.
  EXPECT_FALSE(CheckSelItemByName("CheckBoxC11").has_value());
}

// One change and its outcome. The expected map names just the boxes worth checking; others are not
// looked at, so a side effect on an unnamed box goes unnoticed by that case.
struct RuleCase {
  const char* label;
  bool linkFlag;
  std::map<I, bool> before;  // applied with the flag off, so no rule runs
  I changed;
  bool value;
  std::map<I, bool> expected;
};

class ClickRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ClickRules, ChangeRunsItsRule) {
  const RuleCase& c = GetParam();
  CheckSelModel m;
  // The "before" maps hold works boxes only. Their rules need the flag, so the starting state is
  // exactly what the map says; a folder group box here would still run its rule.
  for (auto [item, v] : c.before) m.SetChecked(item, v);
  m.SetLinkFlag(c.linkFlag);
  m.SetChecked(c.changed, c.value);
  for (auto [item, v] : c.expected) EXPECT_EQ(m.Checked(item), v) << c.label << ": " << CheckSelItemName(item);
  // A rule may switch the flag while it sets other boxes, but has to leave it as it found it. The
  // BeforeH3003 rule differs and has its own test.
  EXPECT_EQ(m.LinkFlag(), c.linkFlag) << c.label;
}

// All six boxes are spelled out because a fresh model starts with CORV and CIM ticked, which would
// turn "CORV on" into no change at all.
const std::map<I, bool> kWorksOff = {{I::CBoxCORV, false}, {I::CBoxCIM, false}, {I::CBoxCI, false},
                                     {I::CBOXCI2, false},  {I::CBoxDI, false},  {I::CBoxDI2, false}};
const std::map<I, bool> kWorksOn = {{I::CBoxCORV, true}, {I::CBoxCIM, true}, {I::CBoxCI, true},
                                    {I::CBOXCI2, true},  {I::CBoxDI, true},  {I::CBoxDI2, true}};

// The rules are not symmetric, and the cases show it. Unticking CI's counterpart DI leaves CI
// ticked, while unticking DI2 clears the other five. Ticking CBOXCI2 brings CIM, CI and DI on but
// leaves CORV off. The folder groups work with the flag off: a group box passes its state down,
// and C31 on ticks its parent C30. Test names use the index, as the labels contain blanks and
// punctuation that GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickRules,
    ::testing::Values(
        RuleCase{"CORV on, mirrors follow", true, kWorksOff, I::CBoxCORV, true,
                 {{I::CBoxCI, true}, {I::CBoxDI, true}, {I::CBoxCIM, false}, {I::CBOXCI2, false}}},
        RuleCase{"CORV off without flag: mirrors stay", false, kWorksOn, I::CBoxCORV, false,
                 {{I::CBoxCI, true}, {I::CBoxDI, true}}},
        RuleCase{"CIM on, its mirrors follow", true, kWorksOff, I::CBoxCIM, true,
                 {{I::CBOXCI2, true}, {I::CBoxDI2, true}, {I::CBoxCI, false}, {I::CBoxCORV, false}}},
        RuleCase{"CI already on: nothing runs", true, kWorksOn, I::CBoxCI, true,
                 {{I::CBoxCORV, true}, {I::CBoxCIM, true}, {I::CBOXCI2, true}}},
        RuleCase{"CI on from off", true, {{I::CBoxCI, false}, {I::CBoxCORV, false}, {I::CBoxCIM, true},
                                          {I::CBOXCI2, true}, {I::CBoxDI2, true}},
                 I::CBoxCI, true,
                 {{I::CBoxCORV, true}, {I::CBoxCIM, false}, {I::CBOXCI2, false}, {I::CBoxDI2, false}}},
        RuleCase{"DI off clears four", true, kWorksOn, I::CBoxDI, false,
                 {{I::CBoxCORV, false}, {I::CBoxCIM, false}, {I::CBOXCI2, false}, {I::CBoxDI2, false},
                  {I::CBoxCI, true}}},
        RuleCase{"CI2 on: BIMCIM with its CORV mirrors", true, kWorksOff, I::CBOXCI2, true,
                 {{I::CBoxCORV, false}, {I::CBoxCIM, true}, {I::CBoxCI, true}, {I::CBoxDI, true},
                  {I::CBoxDI2, true}}},
        RuleCase{"DI2 off clears five", true, kWorksOn, I::CBoxDI2, false,
                 {{I::CBoxCORV, false}, {I::CBoxCIM, false}, {I::CBoxCI, false}, {I::CBoxDI, false},
                  {I::CBOXCI2, false}}},
        RuleCase{"CI2 without flag: nothing", false, kWorksOff, I::CBOXCI2, true,
                 {{I::CBoxCIM, false}, {I::CBoxCI, false}, {I::CBoxDI2, false}}},
        RuleCase{"C10 off takes C11-C14", false, {}, I::CBoxC10, false,
                 {{I::CBoxC11, false}, {I::CBoxC12, false}, {I::CBoxC13, false}, {I::CBoxC14, false},
                  {I::CBoxC21, true}}},
        RuleCase{"C20 off takes C21-C23", false, {}, I::CBoxC20, false,
                 {{I::CBoxC21, false}, {I::CBoxC22, false}, {I::CBoxC23, false}, {I::CBoxC14, true}}},
        RuleCase{"C31 on pulls C30", false, {}, I::CBoxC31, true, {{I::CBoxC30, true}, {I::CBoxC41, false}}},
        RuleCase{"C40 on pushes C41", false, {}, I::CBoxC40, true, {{I::CBoxC41, true}, {I::CBoxC31, false}}},
        RuleCase{"C50 has no rule", true, {}, I::CBoxC50, true,
                 {{I::CBoxC30, false}, {I::CBoxC20, true}, {I::CBoxBeforeH3003, false}}},
        RuleCase{"ONLINE has no rule", true, {}, I::CBoxONLINE, false, {{I::CBoxCORV, true}, {I::CBoxCIM, true}}},
        RuleCase{"folder box has no rule", true, {}, I::CBoxC11, false, {{I::CBoxC10, true}, {I::CBoxC12, true}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ClickRulesOnlyOnRealChanges, SettingTheSameStateRunsNothing) {
  CheckSelModel m;
  // Gives a state that a repeated C10 rule would visibly change: C10 is ticked while one of its
  // folders is not.
  m.SetChecked(I::CBoxC11, false);  // C10 stays ticked
  int notified = 0;
  m.SetObserver([&](I) { ++notified; });
  // If the rule ran here although C10 is already ticked, C11 would be ticked again and the
  // observer called.
  m.SetChecked(I::CBoxC10, true);  // no change
  EXPECT_FALSE(m.Checked(I::CBoxC11));
  EXPECT_EQ(notified, 0);
  // C11 is already enabled and visible, so these two setters must stay silent as well.
  m.SetEnabled(I::CBoxC11, true);
  m.SetVisible(I::CBoxC11, true);
  EXPECT_EQ(notified, 0);
  m.SetChecked(I::CBoxC10, false);  // a change: C12..C14 follow, C11 already off
  // One call for C10 itself and one each for C12, C13 and C14 make 4; C11 was off already and adds
  // none.
  EXPECT_EQ(notified, 4);
}

TEST(BeforeH3003Rule, GovernsDirectWorksAndGroups) {
  CheckSelModel m;
  // The flag is off in this fresh model, so the locking below shows that the rule does not wait
  // for it.
  m.SetChecked(I::CBoxBeforeH3003, true);
  // C50 starts unticked, so it is the step back below, where it becomes ticked, that shows the
  // rule driving it the opposite way.
  EXPECT_FALSE(m.Checked(I::CBoxC50));
  for (I b : DirectWorksGroupBoxes()) {
    EXPECT_FALSE(m.Checked(b)) << CheckSelItemName(b);
    EXPECT_FALSE(m.Enabled(b)) << CheckSelItemName(b);
  }
  EXPECT_TRUE(m.LinkFlag());  // the rule leaves the flag set
  // The way back must both tick and unlock the group boxes; ticking alone would leave them beyond
  // the user's reach.
  m.SetChecked(I::CBoxBeforeH3003, false);
  EXPECT_TRUE(m.Checked(I::CBoxC50));
  for (I b : DirectWorksGroupBoxes()) {
    EXPECT_TRUE(m.Checked(b)) << CheckSelItemName(b);
    EXPECT_TRUE(m.Enabled(b)) << CheckSelItemName(b);
  }
}

TEST(FormShowTicksFolders, EveryFolderOfTheKind) {
  CheckSelModel m;
  // Unticking C10 also takes C11 to C14, so opening the dialog has a whole group to restore,
  // besides D3 of the other kind and a locked C12.
  m.SetChecked(I::CBoxC10, false);
  m.SetChecked(I::CBoxD3, false);
  m.SetEnabled(I::CBoxC12, false);
  m.LayOutForKind('C');
  for (I b : {I::CBoxC10, I::CBoxC11, I::CBoxC12, I::CBoxC13, I::CBoxC14, I::CBoxC20, I::CBoxC21, I::CBoxC22,
              I::CBoxC23, I::CBoxC30, I::CBoxC31, I::CBoxC40, I::CBoxC41}) {
    EXPECT_TRUE(m.Checked(b)) << CheckSelItemName(b);
  }
  // Laying out unlocks the boxes of the kind as well as ticking them.
  EXPECT_TRUE(m.Enabled(I::CBoxC12));
  EXPECT_FALSE(m.Checked(I::CBoxD3));  // the other kind's boxes are left alone
  // Label2 belongs to kind 'C' and Label1 to 'D'; the second layout below has to swap them on the
  // same model, not just add its own.
  EXPECT_TRUE(m.Visible(I::Label2));
  EXPECT_FALSE(m.Visible(I::Label1));
  // The caption follows the kind, with 工事 for 'C' and 業務 for 'D', so it has to be set anew at each
  // layout.
  EXPECT_EQ(m.State(I::CBoxCIM).caption, "BIMCIM活用工事の成果品をチェック");
  m.LayOutForKind('D');
  EXPECT_TRUE(m.Checked(I::CBoxD3));
  EXPECT_TRUE(m.Visible(I::Label1));
  EXPECT_FALSE(m.Visible(I::Label2));
  EXPECT_EQ(m.State(I::CBoxCIM).caption, "BIMCIM活用業務の成果品をチェック");
}

TEST(CheckSelSettings, SavedKeysDoNotNarrowTheDialog) {
  TempDir dir;
  // DRWF is the key of C11 and PHOT that of C31. Both are 0 to give a saved choice narrower than
  // the dialog's.
  auto ini = dir.Write("Kankyo.ini", "[CHECKSELSAVE_C]\r\nDRWF=0\r\nPHOT=0\r\nREG=1\r\n");
  CheckSelModel m;
  m.SetLinkFlag(true);
  ASSERT_TRUE(m.LoadCheckSelSaveC(ini));
  EXPECT_FALSE(m.Checked(I::CBoxC11));
  EXPECT_FALSE(m.Checked(I::CBoxC31));
  // Opening ticks every folder of the kind, so the save that follows writes the full set and not
  // the narrow one just loaded.
  m.LayOutForKind('C');
  ASSERT_TRUE(m.SaveCheckSelSaveC(ini));
  // A second model proves that the ticks come from the file and not from state left in the first.
  CheckSelModel reread;
  reread.SetLinkFlag(true);
  ASSERT_TRUE(reread.LoadCheckSelSaveC(ini));
  EXPECT_TRUE(reread.Checked(I::CBoxC11));
  EXPECT_TRUE(reread.Checked(I::CBoxC31));
}

TEST(CheckSelSettings, SavedBeforeH3003IsUndoneByOpening) {
  TempDir dir;
  // PLAN and PHOT ask for ticks, yet BEFOREH3003 must win: its rule unticks and locks the group
  // boxes whatever their own keys say.
  auto ini = dir.Write("Kankyo.ini", "[CHECKSELSAVE_C]\r\nBEFOREH3003=1\r\nPLAN=1\r\nPHOT=1\r\n");
  CheckSelModel m;
  m.SetLinkFlag(true);
  ASSERT_TRUE(m.LoadCheckSelSaveC(ini));
  for (I b : DirectWorksGroupBoxes()) {
    EXPECT_FALSE(m.Checked(b)) << CheckSelItemName(b);
    EXPECT_FALSE(m.Enabled(b)) << CheckSelItemName(b);
  }
  // The layout unticks BeforeH3003, and that change runs its rule the other way: C50 is ticked and
  // the group boxes are ticked and unlocked.
  m.LayOutForKind('C');
  EXPECT_FALSE(m.Checked(I::CBoxBeforeH3003));
  EXPECT_TRUE(m.Checked(I::CBoxC50));
  for (I b : DirectWorksGroupBoxes()) {
    EXPECT_TRUE(m.Checked(b)) << CheckSelItemName(b);
    EXPECT_TRUE(m.Enabled(b)) << CheckSelItemName(b);
  }
  ASSERT_TRUE(m.SaveCheckSelSaveC(ini));
  // The old 1 in the file must be overwritten; otherwise the next load would lock the groups
  // again.
  EXPECT_NE(dir.Read("Kankyo.ini").find("BEFOREH3003=0"), std::string::npos);
}

TEST(CheckSelSettings, IntegerValuesAndMirrors) {
  TempDir dir;
  // "2" ticks, "abc" and "1x" are no integers and read as 0, a missing key reads as 0.
  auto ini = dir.Write("Kankyo.ini",
                       "[CHECKSELSAVE_D]\r\nREG=2\r\nREP=abc\r\nOPREP=1x\r\nDRW= 1 \r\nCORV=1\r\nCIM=0\r\nONLINE=-1\r\n");
  CheckSelModel m;
  m.SetLinkFlag(true);
  ASSERT_TRUE(m.LoadCheckSelSaveD(ini));
  // D7 is on because 2 is not zero, and D3 because " 1 " is trimmed before parsing. D4, D6 and D5
  // have no key in the file and so read as 0.
  EXPECT_EQ(CheckedOf(m, {I::CBoxD7, I::CBoxD2, I::CBoxD8, I::CBoxD3, I::CBoxD4, I::CBoxD6, I::CBoxD5}),
            (std::map<I, bool>{{I::CBoxD7, true}, {I::CBoxD2, false}, {I::CBoxD8, false}, {I::CBoxD3, true},
                               {I::CBoxD4, false}, {I::CBoxD6, false}, {I::CBoxD5, false}}));
  EXPECT_TRUE(m.Checked(I::CBoxCORV));
  EXPECT_TRUE(m.Checked(I::CBoxDI));
  // CIM starts ticked, so CIM=0 is a real change, and its mirror DI2 ends off with it.
  EXPECT_FALSE(m.Checked(I::CBoxCIM));
  EXPECT_FALSE(m.Checked(I::CBoxDI2));
  // A negative number ticks too: the test is for not zero, not for 1.
  EXPECT_TRUE(m.Checked(I::CBoxONLINE));
}

TEST(CheckSelSettings, RegistrationPresetRunsWithoutTheFlag) {
  TempDir dir;
  auto ini = dir.Write("Kankyo.ini", "[CHECKSEL]\r\nCORV=0\r\nDRWF=1\r\nOTH=1\r\nPHOT=1\r\n");
  CheckSelModel m;  // flag off, as in registration mode
  // CIM is ticked while the file has no CIM key, so the checks below can show which boxes the load
  // leaves alone.
  m.SetChecked(I::CBoxCIM, true);
  ASSERT_TRUE(m.LoadCheckSel(ini));
  EXPECT_FALSE(m.Checked(I::CBoxCORV));
  // With the flag off CORV passes nothing on to its mirrors, so these two values are not the work
  // of its rule.
  EXPECT_FALSE(m.Checked(I::CBoxCI));
  EXPECT_FALSE(m.Checked(I::CBoxDI));
  EXPECT_TRUE(m.Checked(I::CBOXCI2));  // CORV's rule did not run
  EXPECT_TRUE(m.Checked(I::CBoxC14));
  EXPECT_TRUE(m.Checked(I::CBoxC23));  // both OTHRS boxes read the one key
  // REG is missing from this section, so its box reads as 0 although a fresh model has it ticked.
  EXPECT_FALSE(m.Checked(I::CBoxC12));
  EXPECT_TRUE(m.Checked(I::CBoxC30));  // C31's rule needs no flag
  // Loading must not switch the flag on as a side effect, since registration relies on it staying
  // off.
  EXPECT_FALSE(m.LinkFlag());
}

TEST(CheckSelSettings, UnreadableFileFails) {
  TempDir dir;
  // A folder bearing the file's name makes loading and saving fail without any change of access
  // rights, which would not stop every user account.
  std::filesystem::create_directories(dir.path() / "Kankyo.ini");  // a folder cannot be read as the file
  CheckSelModel m;
  EXPECT_FALSE(m.LoadCheckSelSaveC(dir.path() / "Kankyo.ini"));
  EXPECT_FALSE(m.LoadAutoCheckSel(dir.path() / "Kankyo.ini"));
  // Saving has to report the failure too, since the caller's message to the user hangs on this
  // result.
  EXPECT_FALSE(m.SaveCheckSelSaveD(dir.path() / "Kankyo.ini"));
  // A missing file is no failure: every key reads as 0.
  EXPECT_TRUE(m.LoadAutoCheckSel(dir.path() / "none.ini"));
}

}  // namespace
}  // namespace varnel::mainwin
