// The print-content and printer dialogs that the main and the report program share: what
// they hold, and the names their controls carry.
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_common/print_dialogs.h"
#include "message_capture.h"

namespace varnel::gui {
namespace {

using platform::testing::MessageCapture;

// QApplication keeps references to argc and argv, so these must be static to outlive the call. An
// application that already exists is reused, since Qt allows only one per process.
QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_common_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp != nullptr ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
  return *app;
}

// findChild searches the whole tree below the form, so a control may sit inside a nested
// container.
void ExpectChildren(const QWidget& form, std::initializer_list<const char*> names) {
  for (const char* n : names) EXPECT_NE(form.findChild<QWidget*>(n), nullptr) << form.objectName().toStdString() << "." << n;
}

// The fields start opposite to their reset values, so each check proves that ResetForRun wrote
// them. The refusal comes with both choices off, as totals is still false from the reset; the
// single captured text also shows that the accepted call said nothing.
TEST(PrintSelect, ResetAndRefusal) {
  PrintSelectModel m;
  m.messages = false;
  m.totals = true;
  m.totalsEnabled = false;
  m.ResetForRun();
  EXPECT_TRUE(m.messages);
  EXPECT_FALSE(m.totals);
  EXPECT_TRUE(m.totalsEnabled);
  MessageCapture messages;
  EXPECT_TRUE(m.AcceptChoice());
  m.messages = false;
  EXPECT_FALSE(m.AcceptChoice());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"印刷する内容を選択してください。"});
}

// The names are deliberately unsorted: "A" stays second and is selected as index 1.
TEST(PrinterSelect, FillsInSystemOrder) {
  PrinterSelectModel m;
  m.Fill({}, "");
  EXPECT_EQ(m.printerCount, 0);
  EXPECT_TRUE(m.printers.empty());
  EXPECT_EQ(m.selected, -1);
  m.Fill({"B", "A", "C"}, "A");
  EXPECT_EQ(m.printerCount, 3);
  EXPECT_EQ(m.printers, (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(m.selected, 1);
}

// App() comes first because no widget can be built before the application object exists.
TEST(PrintDialogs, ControlsCarryTheirNames) {
  App();
  PrintSelectModel print;
  PrintContentDialog printSelect(print);
  EXPECT_EQ(printSelect.objectName(), "DlgPrintSelect");
  ExpectChildren(printSelect, {"CheckBox1", "CheckBox2", "OKBtn", "CancelBtn"});

  PrinterSelectModel printers;
  PrinterDialog printerSelect(printers);
  EXPECT_EQ(printerSelect.objectName(), "DlgPrinterSelect");
  ExpectChildren(printerSelect, {"ComboBox1", "OKBtn", "CancelBtn"});
  EXPECT_EQ(printerSelect.findChild<QComboBox*>("ComboBox1")->count(), printers.printerCount);
}

}  // namespace
}  // namespace varnel::gui
