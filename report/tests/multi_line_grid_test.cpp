// The multi-line string grid under the offscreen platform: its cell editor keeps the lines
// typed, leaves the cell only by Ctrl+Enter or Ctrl with an arrow, and wrapping draws a
// long text over several lines.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "multi_line_grid.h"

namespace varnel::report {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "report_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp != nullptr ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
  return *app;
}

class MLStringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    owned_ = std::make_unique<MultiLineGrid>();
    grid_ = owned_.get();
    grid_->setRowCount(2);
    grid_->setColumnCount(2);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) grid_->setItem(r, c, new QTableWidgetItem(QString()));
    }
    grid_->item(1, 0)->setText(QStringLiteral("下の行"));
    grid_->resize(300, 200);
    grid_->show();
    grid_->setCurrentCell(0, 0);
  }

  MultiLineCellEditor* Open(int key) {
    QTest::keyClick(grid_, static_cast<Qt::Key>(key));
    return grid_->Editor();
  }

  std::unique_ptr<MultiLineGrid> owned_;
  MultiLineGrid* grid_ = nullptr;
};

TEST_F(MLStringGridTest, EnterStartsALineAndCtrlEnterEndsTheEdit) {
  MultiLineCellEditor* editor = Open(Qt::Key_F2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("line 1"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("line 2"));
  ASSERT_EQ(grid_->Editor(), editor);  // Enter did not end it
  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(grid_->Editor(), nullptr);
  EXPECT_EQ(grid_->item(0, 0)->text(), QStringLiteral("line 1\nline 2"));
}

TEST_F(MLStringGridTest, ArrowsStayInTheCellAndCtrlArrowsMoveOnWithTheCaretAtTheEnd) {
  grid_->item(0, 0)->setText(QStringLiteral("ab\ncd"));
  MultiLineCellEditor* editor = Open(Qt::Key_F2);
  ASSERT_NE(editor, nullptr);
  // F2: the caret at the end, nothing selected.
  EXPECT_EQ(editor->textCursor().position(), 5);
  EXPECT_FALSE(editor->textCursor().hasSelection());
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left}) {
    QTest::keyClick(editor, key);
    EXPECT_EQ(grid_->currentRow(), 0);
    EXPECT_EQ(grid_->currentColumn(), 0);
    EXPECT_EQ(grid_->Editor(), editor);
  }
  EXPECT_EQ(editor->textCursor().position(), 1);  // up to the first line, one to the left
  QTest::keyClick(editor, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(grid_->currentRow(), 1);
  MultiLineCellEditor* below = grid_->Editor();
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->toPlainText(), QStringLiteral("下の行"));
  EXPECT_EQ(below->textCursor().position(), 3);
  EXPECT_FALSE(below->textCursor().hasSelection());
  QTest::keyClick(below, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(grid_->currentColumn(), 1);
  EXPECT_EQ(grid_->item(0, 0)->text(), QStringLiteral("ab\ncd"));
}

TEST_F(MLStringGridTest, EnterInTheGridOpensTheEditorAtTheEndOfTheText) {
  grid_->item(0, 0)->setText(QStringLiteral("abc"));
  MultiLineCellEditor* editor = Open(Qt::Key_Return);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->textCursor().position(), 3);
  // A grid whose cells cannot be edited opens none.
  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(Open(Qt::Key_F2), nullptr);
  EXPECT_EQ(Open(Qt::Key_Return), nullptr);
}

// Dark pixels of the drawn grid inside a rectangle of its viewport.
int InkIn(const QImage& image, const QRect& rect) {
  int ink = 0;
  for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
    for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
      ink += qGray(image.pixel(x, y)) < 128;
    }
  }
  return ink;
}

// A long text wraps over several lines of its cell only with WordWrap, a word longer than
// the cell as well (broken where the cell ends), and its last line is drawn inside the row.
TEST_F(MLStringGridTest, ALongTextWrapsOnlyWithWordWrap) {
  for (const QString& text : {QStringLiteral("word ").repeated(20), QStringLiteral("x").repeated(60)}) {
    grid_->SetWordWrap(false);
    EXPECT_FALSE(grid_->WordWrap());
    grid_->setColumnWidth(0, 80);
    grid_->item(0, 0)->setText(text);
    grid_->resizeRowToContents(0);
    const int oneLine = grid_->rowHeight(0);
    grid_->SetWordWrap(true);
    EXPECT_TRUE(grid_->property("WordWrap").toBool());
    grid_->resizeRowToContents(0);
    EXPECT_GT(grid_->rowHeight(0), 3 * oneLine) << text.toStdString();
    const QRect cell = grid_->visualRect(grid_->model()->index(0, 0));
    const QImage drawn = grid_->viewport()->grab().toImage();
    const int line = grid_->fontMetrics().lineSpacing();
    EXPECT_GT(InkIn(drawn, QRect(cell.left(), cell.bottom() - line - 2, cell.width(), line)), 0) << text.toStdString();
  }
}

}  // namespace
}  // namespace varnel::report
