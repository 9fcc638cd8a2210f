// What the Qt programs share: Qt's texts in Japanese, the frames of their windows, and the
// print-content and printer dialogs (what they hold, and the names their controls carry).
#include <QApplication>
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_common/focus_return.h"
#include "gui_common/print_dialogs.h"
#include "gui_common/print_preview.h"
#include "gui_common/qt_translations.h"
#include "gui_common/window_frames.h"
#include "message_capture.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::gui {
namespace {

using platform::testing::MessageCapture;

QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_common_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp != nullptr ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
  return *app;
}

// The buttons Qt labels itself read in Japanese once the translations are in.
TEST(QtTranslationsTest, QtsOwnButtonsReadInJapanese) {
  ASSERT_TRUE(InstallQtTranslations(App()));
  QMessageBox box(QMessageBox::Question, QStringLiteral("メッセージ"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")))
      << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("名前を付けて保存"));
}

// The file dialogs read in Japanese whatever the machine's locale: the type of a folder,
// and the dates in the Japanese form.
TEST(QtTranslationsTest, FileDialogsShowJapaneseTypesAndDates) {
  ASSERT_TRUE(InstallQtTranslations(App()));
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("フォルダー"));
  const QString folder = QDir::temp().filePath(QStringLiteral("varnel-gui-common-dialog"));
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
  QFile file(folder + "/a.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QFileDialog dialog(nullptr, QString(), folder);
  dialog.show();
  auto* files = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(files, nullptr);
  QElapsedTimer clock;
  clock.start();
  while (files->rowCount(files->index(folder)) < 2 && clock.elapsed() < 10000) QCoreApplication::processEvents();
  QAbstractProxyModel* shown = dialog.proxyModel();
  ASSERT_NE(shown, nullptr);
  const QModelIndex sub = shown->mapFromSource(files->index(folder + "/sub"));
  const QModelIndex a = shown->mapFromSource(files->index(folder + "/a.txt"));
  EXPECT_EQ(shown->index(sub.row(), 2, sub.parent()).data().toString(), QStringLiteral("フォルダー"));
  const QString date = shown->index(a.row(), 3, a.parent()).data().toString();
  EXPECT_EQ(date, QLocale(QLocale::Japanese).toString(files->lastModified(files->index(folder + "/a.txt")),
                                                       QLocale::ShortFormat));
  EXPECT_TRUE(date.contains('/')) << date.toStdString();
  dialog.hide();
  QDir(folder).removeRecursively();
}

// Both frames ask for a title without buttons where the window manager honours it (the
// desktop of Windows); what openbox makes of them is tested on a display of its own.
TEST(WindowFramesTest, NoTitleButtonsAndTheCentreOfTheScreen) {
  App();
  for (void (*frame)(QWidget*) : {&WithoutTitleButtons, &WithoutSystemButtons}) {
    QDialog framed(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                Qt::WindowStaysOnTopHint);
    frame(&framed);
    const Qt::WindowFlags flags = framed.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                        Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                        Qt::WindowContextHelpButtonHint}) {
      EXPECT_FALSE(flags.testFlag(button)) << button;
    }
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));  // kept
    EXPECT_EQ(framed.windowType(), Qt::Dialog);
  }

  QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                              Qt::WindowStaysOnTopHint);
  WithoutTitleButtons(&dialog);

  dialog.resize(300, 200);
  dialog.move(0, 0);
  CentreOnScreen(&dialog);
  EXPECT_EQ(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
}

// A dialog or a menu that closes gives the keyboard back to the window it belongs to, also
// where no window manager would: keys typed next reach the program.
TEST(FocusReturnTest, TheKeyboardGoesBackToTheOwner) {
  App();
  const FocusReturn focusReturn;
  QWidget main;
  main.setObjectName("Main");
  auto* field = new QLineEdit(&main);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  const auto focusedWindow = [] {
    const QWindow* window = QGuiApplication::focusWindow();
    return window != nullptr && window->isVisible() ? window->objectName().toStdString() : std::string("-");
  };
  const struct {
    const char* what;
    std::function<QWidget*(QWidget*)> open;
  } kCases[] = {
      {"dialog", [](QWidget* owner) { auto* d = new QDialog(owner); d->open(); return static_cast<QWidget*>(d); }},
      {"menu", [](QWidget* owner) { auto* m = new QMenu(owner); m->addAction("x"); m->popup(QPoint(10, 10)); return static_cast<QWidget*>(m); }},
  };
  for (const auto& c : kCases) {
    QWidget* opened = c.open(&main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened)) << c.what;
    opened->close();
    QTest::qWait(50);
    EXPECT_EQ(focusedWindow(), main.windowHandle()->objectName().toStdString()) << c.what;
    QTest::keyClick(QGuiApplication::focusWindow(), 'a');
    delete opened;
  }
  EXPECT_EQ(field->text().toStdString(), "aa");
}

// A window shows which control has the keyboard from the moment it opens, before any Tab:
// the focused one of two alike controls is drawn otherwise than the other.
TEST(FocusReturnTest, TheFocusShowsFromTheStart) {
  App();
  const FocusReturn focusReturn;
  QDialog dialog;
  auto* first = new QCheckBox(QStringLiteral("一覧"), &dialog);
  auto* second = new QCheckBox(QStringLiteral("一覧"), &dialog);
  first->setGeometry(10, 10, 120, 24);
  second->setGeometry(10, 40, 120, 24);
  first->setFocus();
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  ASSERT_TRUE(first->hasFocus());
  EXPECT_NE(first->grab().toImage(), second->grab().toImage());
}

// Ctrl+P in a print preview asks where to print, as its print button does.
TEST(PrintPreviewTest, CtrlPPrints) {
  ASSERT_TRUE(InstallQtTranslations(App()));
  QPrinter printer;
  PrintPreviewDialog preview(&printer);
  QString asked;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &preview) return;
    asked = QString::fromLatin1(modal->metaObject()->className());
    static_cast<QDialog*>(modal)->reject();
  });
  answer.start(20);
  preview.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(asked.toStdString(), "QPrintDialog");
  preview.reject();
}

void ExpectChildren(const QWidget& form, std::initializer_list<const char*> names) {
  for (const char* n : names) EXPECT_NE(form.findChild<QWidget*>(n), nullptr) << form.objectName().toStdString() << "." << n;
}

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
