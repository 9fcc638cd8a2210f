#include "totals_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui_common/utf8_text.h"
#include "mainwin/views/category_tabs.h"

namespace varnel::mainwin::views {

namespace {

QTableWidget* MakeGrid(const std::string& name, QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(gui::Utf8(name));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control (the OK among them); arrows move in the grid.
  grid->setTabKeyNavigation(false);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  return grid;
}

// Where a cell's text sits. The file-count grid: its folder names at the left, its counts
// centred. The management-file grid and the category grids: the last column centred and, in
// the category grids, the medium numbers of column 0 too; a grid of one column at the left.
Qt::Alignment CellAlignment(const QString& grid, int column, int columns) {
  const bool centred = grid == QLatin1String("SGrid2")
                           ? column > 0
                           : columns > 1 && (column == columns - 1 || (column == 0 && grid != QLatin1String("SGrid1")));
  return (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// No column narrower than its heading or its longest text in the grid's own font.
void FitColumnsToTexts(QTableWidget* grid) {
  constexpr int kRoom = 12;  // the cell's margins and a little air
  const QFontMetrics cells(grid->font());
  const QFontMetrics heads(grid->horizontalHeader()->font());
  for (int c = 0; c < grid->columnCount(); ++c) {
    int need = 0;
    if (const QTableWidgetItem* head = grid->horizontalHeaderItem(c)) need = heads.horizontalAdvance(head->text());
    for (int r = 0; r < grid->rowCount(); ++r) {
      if (const QTableWidgetItem* item = grid->item(r, c)) need = std::max(need, cells.horizontalAdvance(item->text()));
    }
    if (grid->columnWidth(c) < need + kRoom) grid->setColumnWidth(c, need + kRoom);
  }
}

// Row 0 becomes the heading; the spare last row is kept but not shown.
void Fill(QTableWidget* grid, const engine::GridModel& model) {
  const int columns = static_cast<int>(model.ColumnCount());
  const int rows = model.RowCount() > 0 ? static_cast<int>(model.RowCount()) - 1 : 0;
  grid->clear();
  grid->setColumnCount(columns);
  grid->setRowCount(rows);
  QStringList heading;
  for (int c = 0; c < columns; ++c) heading << gui::Utf8(model.Cell(0, static_cast<std::size_t>(c)));
  grid->setHorizontalHeaderLabels(heading);
  for (int r = 0; r < rows; ++r) {
    const auto source = static_cast<std::size_t>(r + 1);
    const bool missing = columns > 0 && model.Cell(source, static_cast<std::size_t>(columns - 1)) == "×";
    for (int c = 0; c < columns; ++c) {
      auto* cell = new QTableWidgetItem(gui::Utf8(model.Cell(source, static_cast<std::size_t>(c))));
      cell->setTextAlignment(CellAlignment(grid->objectName(), c, columns));
      if (missing) cell->setBackground(Qt::yellow);
      grid->setItem(r, c, cell);
    }
  }
  // A row keeps its hidden state when the row count changes: the spare row of an earlier
  // filling would hide a data row of this one.
  for (int r = 0; r < rows; ++r) grid->setRowHidden(r, r == rows - 1);
}

}  // namespace

TotalsWindow::TotalsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmSyukei");
  setWindowTitle(QStringLiteral("結果表示"));
  setFixedSize(642, 473);
  QFont base(QStringLiteral("ＭＳ Ｐゴシック"));
  base.setPixelSize(12);
  setFont(base);
  auto* layout = new QVBoxLayout(this);
  pageControl1_ = new QTabWidget(this);
  pageControl1_->setObjectName("PageControl1");
  layout->addWidget(pageControl1_, 1);

  const TotalsView designed = MakeDesignedTotalsView();
  auto* tab1 = new QWidget;
  tab1->setObjectName("TabSheet1");
  (new QVBoxLayout(tab1))->addWidget(MakeGrid("SGrid1", tab1));
  pageControl1_->addTab(tab1, QStringLiteral("管理ファイルの有無"));

  auto* tab2 = new QWidget;
  tab2->setObjectName("TabSheet2");
  auto* tab2Layout = new QVBoxLayout(tab2);
  auto* grid2 = MakeGrid("SGrid2", tab2);
  QFont small = base;
  small.setPixelSize(11);
  grid2->setFont(small);
  tab2Layout->addWidget(grid2, 1);
  auto* hidden = MakeGrid("StringGrid1", tab2);
  hidden->hide();
  auto* panel1 = new QFrame(tab2);
  panel1->setObjectName("Panel1");
  panel1->setFixedHeight(30);
  auto* notes = new QHBoxLayout(panel1);
  for (const auto& [name, text] : {std::pair{"Label1", "※XMLファイル、DTDファイルを含む"},
                                   std::pair{"Label2", "※サブフォルダ内のファイルを含む"}}) {
    auto* label = new QLabel(QString::fromUtf8(text), panel1);
    label->setObjectName(QString::fromLatin1(name));
    notes->addWidget(label);
  }
  tab2Layout->addWidget(panel1);
  pageControl1_->addTab(tab2, QStringLiteral("ファイル集計"));

  auto* tab3 = new QWidget;
  tab3->setObjectName("TabSheet3");
  auto* subTabs = new QTabWidget(tab3);
  subTabs->setObjectName("PageControl2");
  (new QVBoxLayout(tab3))->addWidget(subTabs);
  for (const CategoryTab& tab : CategoryTabs()) {
    auto* grid = MakeGrid(tab.grid, subTabs);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setProperty("tabSheet", QString::fromLatin1(tab.tabSheet.c_str()));
    subTabs->addTab(grid, gui::Utf8(tab.caption));
    subTabs->setTabVisible(subTabs->count() - 1, false);  // shown once a run has listed files
  }
  subTabs_ = subTabs;
  pageControl1_->addTab(tab3, QStringLiteral("ファイルの有無"));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  ok->setFixedSize(75, 25);
  layout->addWidget(ok, 0, Qt::AlignCenter);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (onOk) onOk();
    accept();
  });
  Load(designed);
}

void TotalsWindow::Load(const TotalsView& view) {
  pageControl1_->setCurrentIndex(0);
  for (const auto& g : view.grids) {
    if (auto* grid = findChild<QTableWidget*>(gui::Utf8(g.name))) Fill(grid, g.grid);
  }
  if (auto* g1 = findChild<QTableWidget*>("SGrid1")) {
    g1->setColumnWidth(0, 400);
    g1->setColumnWidth(1, 50);
  }
  for (int i = 0; subTabs_ && i < subTabs_->count(); ++i) {
    auto* grid = static_cast<QTableWidget*>(subTabs_->widget(i));
    const NamedGrid* named = view.Find(grid->objectName().toStdString());
    subTabs_->setTabVisible(i, named && named->shown);
    for (std::size_t c = 0; named && c < named->widths.size(); ++c) grid->setColumnWidth(static_cast<int>(c), named->widths[c]);
  }
  if (auto* g2 = findChild<QTableWidget*>("SGrid2")) {
    const bool several = g2->columnCount() > 2;
    g2->setColumnWidth(0, 300);
    for (int c = 1; c < g2->columnCount(); ++c) g2->setColumnWidth(c, several ? 80 : 100);
  }
  for (auto* grid : findChildren<QTableWidget*>()) FitColumnsToTexts(grid);
}

}  // namespace varnel::mainwin::views
