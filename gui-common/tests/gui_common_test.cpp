// What the Qt programs share: Qt's texts in Japanese and the frames of their windows.
#include <QApplication>
#include <QAbstractProxyModel>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "gui_common/qt_translations.h"
#include "gui_common/window_frames.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::gui {
namespace {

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

TEST(WindowFramesTest, NoTitleButtonsAndTheCentreOfTheScreen) {
  App();
  QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                              Qt::WindowStaysOnTopHint);
  WithoutTitleButtons(&dialog);
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowContextHelpButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << button;
  }
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));  // kept
  EXPECT_EQ(dialog.windowType(), Qt::Dialog);

  dialog.resize(300, 200);
  dialog.move(0, 0);
  CentreOnScreen(&dialog);
  EXPECT_EQ(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
}

}  // namespace
}  // namespace varnel::gui
