/*
 * Builds the dialogs over their models and drives them as a user would, with clicks and key
 * presses sent to widgets found by object name. The checks then read the widgets, the models
 * behind them or the dialog's result, so both directions of the binding are covered. The tests
 * share one QApplication, which must exist before a widget is made, while each test makes its own
 * models and forms.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "mainwin/forms/version_dialog.h"
#include "mainwin/forms/check_target_dialog.h"
#include "mainwin/forms/settings_dialog.h"
#include "mainwin/forms/medium_choice_dialog.h"
#include "temp_dir.h"

// Font lookups keep fontconfig's caches until exit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::mainwin::forms {
namespace {

using I = CheckSelItem;

// Holds the single QApplication of the process. It is made once for the suite, since Qt allows one
// instance at a time and widgets cannot be created without it.
class FormsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, so they are static and outlive this
    // function.
    static int argc = 1;
    static char name[] = "mainwin_forms_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) app_ = new QApplication(argc, argv);
  }
  static inline QApplication* app_ = nullptr;
};

// findChild searches the whole tree below the form, so nesting in panels does not matter. A miss
// is reported as form.child, and the remaining names are still checked.
void ExpectChildren(const QWidget& form, std::initializer_list<const char*> names) {
  for (const char* n : names) EXPECT_NE(form.findChild<QWidget*>(n), nullptr) << form.objectName().toStdString() << "." << n;
}

TEST_F(FormsTest, ComponentsCarryTheirNames) {
  testing::TempDir dir;
  KankyoSettings settings;
  SettingsDialog kankyo(settings, dir.path() / "Kankyo.ini");
  EXPECT_EQ(kankyo.objectName(), "FrmKankyo");
  EXPECT_EQ(kankyo.windowTitle(), QString::fromUtf8("環境設定"));
  ExpectChildren(kankyo, {"Edit1", "Edit2", "RadioButton1", "RadioButton2", "BitBtn1", "BitBtn2"});

  CheckSelModel sel;
  CheckTargetDialog checkSel(sel);
  EXPECT_EQ(checkSel.objectName(), "FrmCheckSel");
  EXPECT_EQ(checkSel.windowTitle(), QString::fromUtf8("チェックを行うフォルダの設定"));
  // Goes through the model's own list of items, so an item added there without a widget of the
  // same name fails here.
  for (I item : AllCheckSelItems()) {
    const std::string name(CheckSelItemName(item));
    EXPECT_NE(checkSel.findChild<QWidget*>(QString::fromStdString(name)), nullptr) << name;
  }
  ExpectChildren(checkSel, {"Button1", "Button2"});

  SelectDriveModel drive;
  MediumChoiceDialog selectDrive(drive);
  EXPECT_EQ(selectDrive.objectName(), "FrmSelectDrive");
  ExpectChildren(selectDrive, {"Memo1", "DriveComboBox1", "BitBtn1", "BitBtn2", "BitBtn3"});

  VersionDialog ver;
  EXPECT_EQ(ver.objectName(), "DlgVer");
  EXPECT_EQ(ver.windowTitle(), QString::fromUtf8("バージョン情報"));
  ExpectChildren(ver, {"LabelVer", "Memo1", "Button1"});
  EXPECT_EQ(ver.findChild<QLabel*>("LabelVer")->text(), "Version21.0.0");
  // A plain text document has one block for each line, so this pins the number of lines in the
  // text.
  EXPECT_EQ(ver.findChild<QPlainTextEdit*>("Memo1")->document()->blockCount(), 48);

}

TEST_F(FormsTest, CheckBoxesFollowTheModelBothWays) {
  CheckSelModel sel;
  CheckTargetDialog form(sel);
  auto* c10 = form.findChild<QCheckBox*>("CBoxC10");
  auto* c13 = form.findChild<QCheckBox*>("CBoxC13");
  ASSERT_TRUE(c10 && c13);
  EXPECT_TRUE(c13->isChecked());
  // The change makes a round trip: clearing C10 reaches the model, the model clears C13 by its
  // rule, and the C13 box then shows the model's new state.
  c10->setChecked(false);  // as a user click does: the rule runs in the model
  EXPECT_FALSE(sel.Checked(I::CBoxC13));
  EXPECT_FALSE(c13->isChecked());

  // Here the rule runs upwards: ticking C31 in the model ticks C30, and the form shows it without
  // a user action.
  sel.SetChecked(I::CBoxC31, true);  // a change made by code reaches the widgets
  EXPECT_TRUE(form.findChild<QCheckBox*>("CBoxC30")->isChecked());
  sel.SetEnabled(I::CBoxCORV, false);
  EXPECT_FALSE(form.findChild<QCheckBox*>("CBoxCORV")->isEnabled());

  // Hidden panel: the box's own flag stays enabled and visible for the engine.
  EXPECT_FALSE(form.findChild<QWidget*>("PanelSelC")->isVisible());
  EXPECT_TRUE(sel.Visible(I::CBoxC11));
}

TEST_F(FormsTest, CheckSelShowTicksFoldersAndCancelCounts) {
  CheckSelModel sel;
  CheckTargetDialog form(sel);
  // Cleared before the form is laid out, so the tick found after show() proves that opening the
  // dialog sets it again.
  sel.SetChecked(I::CBoxD3, false);
  form.SetKind('D');
  form.show();
  EXPECT_TRUE(form.findChild<QCheckBox*>("CBoxD3")->isChecked());
  // isVisible() is true only when the parents are shown too, so the labels can be told apart only
  // after show().
  EXPECT_TRUE(form.findChild<QLabel*>("Label1")->isVisible());
  EXPECT_FALSE(form.findChild<QLabel*>("Label2")->isVisible());
  // QDialog turns Escape into a reject, which has to arrive in the model as a cancelled answer.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(sel.Answer(), CheckSelAnswer::Cancelled);
}

TEST_F(FormsTest, KankyoKeyFilterAndRadios) {
  testing::TempDir dir;
  KankyoSettings settings;
  SettingsDialog form(settings, dir.path() / "Kankyo.ini");
  // The folder has no Kankyo.ini, so loading succeeds and the fields show the defaults 5 and 20.
  ASSERT_TRUE(form.LoadSettings());
  auto* edit1 = form.findChild<QLineEdit*>("Edit1");
  auto* edit2 = form.findChild<QLineEdit*>("Edit2");
  EXPECT_EQ(edit1->text(), "5");
  EXPECT_EQ(edit2->text(), "20");
  edit1->setFocus();
  // Drops any selection and puts the cursor behind the 5, so the typed text is appended. Of "a1-"
  // the letter and the hyphen are filtered out, which makes "51".
  edit1->end(false);
  QTest::keyClicks(edit1, "a1-");
  EXPECT_EQ(edit1->text(), "51");
  EXPECT_EQ(settings.PdfSizeLimit(), "51");
  // The first button means no limit: the count field is locked and shows 0. The second button
  // opens the field again.
  form.findChild<QRadioButton*>("RadioButton1")->click();
  EXPECT_FALSE(edit2->isEnabled());
  EXPECT_EQ(edit2->text(), "0");
  form.findChild<QRadioButton*>("RadioButton2")->click();
  EXPECT_TRUE(edit2->isEnabled());
}

// The fields filter the characters typed into them only: Tab moves on, Enter presses the
// default button, Esc cancels.
TEST_F(FormsTest, KankyoFieldsLeaveTheDialogKeysAlone) {
  testing::TempDir dir;
  KankyoSettings settings;
  SettingsDialog form(settings, dir.path() / "Kankyo.ini");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* edit1 = form.findChild<QLineEdit*>("Edit1");
  auto* edit2 = form.findChild<QLineEdit*>("Edit2");
  edit1->setFocus();
  QTest::keyClick(edit1, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), edit1);

  // The keys are sent to edit1 directly, so it does not matter that Tab has moved the focus away.
  // The 7 leaves a valid size, without which Enter could not save and close.
  QTest::keyClicks(edit1, "7");
  QTest::keyClick(edit1, Qt::Key_Return);  // "変更": saved and closed
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Kankyo.ini"));

  // The same form is shown a second time after closing, so Escape is tried on a dialog that has
  // already been accepted once.
  form.show();
  edit2->setFocus();
  QTest::keyClick(edit2, Qt::Key_Escape);  // "キャンセル"
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

// Dialogs without title-bar buttons show none; the medium dialog among them.
TEST_F(FormsTest, DialogsWithoutTitleButtons) {
  SelectDriveModel drive;
  MediumChoiceDialog selectDrive(drive);
  CheckSelModel sel;
  CheckTargetDialog checkSel(sel);
  // The casts give the braced list one element type; the two dialog classes alone would not let it
  // be deduced.
  for (const QWidget* dialog : {static_cast<const QWidget*>(&selectDrive), static_cast<const QWidget*>(&checkSel)}) {
    EXPECT_TRUE(dialog->property("varnelWithoutTitleButtons").toBool()) << dialog->objectName().toStdString();
    const Qt::WindowFlags flags = dialog->windowFlags();
    // CustomizeWindowHint switches off the window's default title-bar hints, so the absence of the
    // two flags below has an effect.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  }
}

// Tab stops only at controls that show the keyboard: the medium dialog's text is passed.
TEST_F(FormsTest, TheMediumDialogTabsThroughItsControlsOnly) {
  SelectDriveModel drive;
  MediumChoiceDialog dialog(drive);
  std::vector<std::string> stops;
  // Qt's focus chain is a ring through the window's widgets, so the walk ends when it is back at
  // the dialog.
  for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
    // The chain also holds widgets that Tab skips, such as labels. StrongFocus contains the
    // TabFocus bit, so testing the bit finds those controls as well.
    if (w->focusPolicy() & Qt::TabFocus) stops.push_back(w->objectName().toStdString());
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"DriveComboBox1", "BitBtn1", "BitBtn2", "BitBtn3"}));
}

}  // namespace
}  // namespace varnel::mainwin::forms
