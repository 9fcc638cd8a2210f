/*
 * Shows the job's overview items in a grid with a check column and lets a preview or print request
 * through only when the staff name and the marks pass the check. The constructor reads the values
 * once from the staged management file and builds one row per item, except the item the edition
 * leaves out. From then on the check column of the grid holds the marks, changed through
 * ToggleRows by mouse or Space. Request gathers them into flags_, stores the name in staffName_,
 * and then calls request_.
 */
#include "visual_check_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "gui_common/window_frames.h"
#include "multi_line_grid.h"
#include "report/overview_items.h"
#include "report/xml_text.h"
#include "shared/folder_layout.h"

namespace varnel::report {

namespace {

constexpr int kCheckColumn = 2;

// Neither editable nor user-checkable, so Qt draws a check box but does not toggle it itself; a
// mark changes only through ToggleRows. The grid takes ownership once setItem receives the item.
QTableWidgetItem* FixedItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// state is kept by reference and must outlive the window. Any check kind other than "D" is handled
// as construction works.
VisualCheckDialog::VisualCheckDialog(const ReportState& state, std::function<void(int)> request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      state_(state), request_(std::move(request)), design_(state.args.checkKind == "D") {
  gui::WithoutSystemButtons(this);
  setObjectName("FrmVisuallyChk");
  setWindowTitle(QStringLiteral("概要の目視チェック"));
  setFixedSize(1040, 620);  // a fixed single border, as the window is laid out
  auto* staffLabel = new QLabel(QStringLiteral("担当者"), this);
  staffLabel->setGeometry(12, 14, 60, 24);
  editStaff_ = new QLineEdit(this);
  editStaff_->setObjectName("EditStaff");
  editStaff_->setGeometry(72, 12, 240, 26);
  // An action of 0 or more is handed to Request; a negative one only closes the window.
  const struct {
    const char* name;
    const char* caption;
    int x;
    int action;
  } kButtons[] = {{"Button1", "プレビュー", 640, 1}, {"Button2", "印刷", 770, 0}, {"Button3", "閉じる", 900, -1}};
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(b.name);
    button->setGeometry(b.x, 10, 120, 30);
    if (b.action == 0) print_ = button;
    if (b.action < 0) {
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
    } else {
      // The action is copied into the lambda because kButtons ends with the constructor.
      connect(button, &QPushButton::clicked, this, [this, a = b.action] { Request(a); });
    }
  }

  // Word-wrapping rows that grow with their text; the check column toggles by click or Space.
  grid_ = new MultiLineGrid(this);
  grid_->setObjectName("StringGrid1");
  grid_->setGeometry(12, 50, 1016, 558);
  grid_->setColumnCount(3);
  grid_->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("記載内容"), QStringLiteral("受注者チェック欄")});
  grid_->setColumnWidth(0, 200);
  grid_->setColumnWidth(1, 655);
  grid_->setColumnWidth(2, 140);
  grid_->SetWordWrap(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the staff field and the buttons; arrows move in the grid.
  grid_->setTabKeyNavigation(false);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->verticalHeader()->setVisible(false);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

  const std::string kind = design_ ? "INDEX_D.XML" : "INDEX_C.XML";
  const auto index = shared::work::StagedPath(state.workFolder, kind);
  // Only the construction edition has element names that depend on its DTD, so design work passes
  // an empty word.
  const std::string word = design_ ? std::string() : ContractorWordOf(GetDoctypeDtdName(index));
  const OverviewValues values = ReadOverviewValues(design_, index, word);
  if (values.multiFailed) QMessageBox::critical(this, QStringLiteral("メッセージ"), QStringLiteral("重複項目でエラーが発生しました。"));
  switchedOff_ = SwitchedOffItem(design_, IndexEdition(state.workFolder, design_));
  const auto items = OverviewItems(design_);
  // One flag per item, the left-out one included, all false until a request replaces them.
  flags_.assign(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Rows after the left-out item sit one below their item index: with switchedOff_ at 4, item 5
    // is in row 4. With -1 nothing is skipped.
    if (static_cast<int>(i) == switchedOff_) continue;
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    grid_->setItem(row, 0, FixedItem(items[i].checkLabel));
    grid_->setItem(row, 1, FixedItem(values.values[i]));
    QTableWidgetItem* check = FixedItem("");
    check->setData(Qt::CheckStateRole, Qt::Unchecked);
    grid_->setItem(row, kCheckColumn, check);
  }
  grid_->resizeRowsToContents();
  // A column made narrower wraps its values over more lines: the rows grow with them.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, grid_, [this] { grid_->resizeRowsToContents(); });
  // The signal counts rows from 0 and ToggleRows from 1, so a press on row 0 becomes ToggleRows(1,
  // 1).
  connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int column) {
    if (column == kCheckColumn) ToggleRows(row + 1, row + 1);
  });
  grid_->installEventFilter(this);
  grid_->setFocus();
}

void VisualCheckDialog::SetPrintable(bool printable) { print_->setEnabled(printable); }

// Both ends are included: ToggleRows(2, 4) changes grid indexes 1 to 3. Each row flips by itself,
// so a mixed range is inverted, not made uniform. Rows beyond the grid are ignored.
void VisualCheckDialog::ToggleRows(int first, int last) {
  for (int row = first - 1; row <= last - 1 && row < grid_->rowCount(); ++row) {
    QTableWidgetItem* item = grid_->item(row, kCheckColumn);
    if (!item) continue;
    const bool on = item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
    item->setData(Qt::CheckStateRole, on ? Qt::Unchecked : Qt::Checked);
  }
}

bool VisualCheckDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Only the first selected range counts, and it must begin in the check column; otherwise the
    // key goes on to the grid. Returning true keeps the grid from handling the same Space again.
    const auto ranges = grid_->selectedRanges();
    if (!ranges.isEmpty() && ranges.front().leftColumn() == kCheckColumn) {
      ToggleRows(ranges.front().topRow() + 1, ranges.front().bottomRow() + 1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void VisualCheckDialog::Request(int action) {
  // Name and flags are stored before the check, so a refused request updates them too, and
  // request_ can already read them through StaffName and Flags.
  staffName_ = editStaff_->text().toStdString();
  std::vector<bool> ticks;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    ticks.push_back(grid_->item(row, kCheckColumn)->data(Qt::CheckStateRole).toInt() == Qt::Checked);
  }
  // The ticks lack the left-out item: 23 design items with one left out give 22 ticks, which
  // become 23 flags again here.
  flags_ = VisualCheckFlags(design_, switchedOff_, ticks);
  const std::string refusal = VisualCheckRefusal(staffName_, flags_);
  if (!refusal.empty()) {
    QMessageBox::information(this, QStringLiteral("メッセージ"), QString::fromStdString(refusal));
    return;
  }
  request_(action);
}

}  // namespace varnel::report
