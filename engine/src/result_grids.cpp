/*
 * Keeps the message grids of the result tabs and turns them into what the user sees at the end of
 * a run. Findings enter the grids with their ids, and the ids later decide severity and the counts
 * in the captions. A fresh grid is a header row plus one blank row, which the filling and counting
 * code both treat as no message. Tabs are counted from 1, pages and captions from 0.
 */
#include "engine/result_grids.h"

#include <string_view>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/findings.h"
#include "platform/hooks.h"
#include "platform/int_text.h"
#include "shared/edition_thresholds.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

constexpr std::string_view kErrorMark = "【エラー】";

// Leading decimal digits (with sign) as the limit; anything else counts as 0 (no limit).
int LimitValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return platform::ParseInt(text).value_or(0);
}

// Tab 5 and any number not listed fall to the CAD grid.
std::size_t GridOfTab(int tab) {
  switch (tab) {
    case 1: return kGridFileStructure;
    case 2: return kGridXmlStructure;
    case 3: return kGridElements;
    case 4: return kGridPdf;
    case 6: return kGridSurveyCad;
    default: return kGridCad;
  }
}

int CountRowsOf(const ResultGrids& grids, const shared::FindingCatalogue& findings, int tab,
                shared::Severity severity) {
  const GridModel& grid = grids[GridOfTab(tab)];
  int count = 0;
  for (std::size_t row = 1; row < grid.RowCount(); ++row) {
    if (findings.SeverityOf(grid.Id(row)) == severity) ++count;
  }
  return count;
}

// LayoutOf indexes kResultGrids with any index below kResultGridCount, so the two sizes must
// agree.
static_assert(shared::snapshot::kResultGrids.size() == kResultGridCount);

const shared::snapshot::ResultGridLayout& LayoutOf(std::size_t gridIndex) {
  return shared::snapshot::kResultGrids[gridIndex < kResultGridCount ? gridIndex : kGridCad];
}

void SetupGrid(GridModel& grid, std::size_t gridIndex) {
  std::vector<std::string> headers = GridHeaders(gridIndex);
  grid.Clear();
  // Row 0 takes the headers and row 1 stays blank. The width is read from headers before they are
  // moved away.
  grid.cells.assign(2, std::vector<std::string>(headers.size()));
  grid.cells[0] = std::move(headers);
}

}  // namespace

std::size_t MessageColumn(std::size_t gridIndex) { return LayoutOf(gridIndex).messageColumn; }

std::vector<std::string> GridHeaders(std::size_t gridIndex) {
  const auto& columns = LayoutOf(gridIndex).columns;
  return std::vector<std::string>(columns.begin(), columns.end());
}

void InitResultGrids(ResultGrids& grids) {
  for (std::size_t i = 0; i < kResultGridCount; ++i) SetupGrid(grids[i], i);
  grids.activePage = 0;
}

// Expects ErrCount to be raised already. With ErrLimit "100" the 99th finding returns early and
// the 100th asks; No raises the limit to "9999", so the 101st passes in silence and the 9999th
// goes to StopAtHardLimit. Yes only sets CancelFlag, which the running checks have to look at.
void ApplyErrLimit(Engine& engine) {
  EngineState& s = engine.state;
  const int limit = LimitValue(s.ErrLimit);
  if (limit <= 0 || s.ErrCount < limit) return;
  if (s.ErrLimit != "9999") {
    platform::MessageBoxRequest box;
    box.text = "エラーが" + s.ErrLimit + "件以上発生しました。処理を中断しますか？";
    box.caption = "メッセージ";
    box.icon = platform::BoxIcon::Warning;
    box.buttons = platform::BoxButtons::YesNo;
    box.defaultResult = platform::BoxResult::Yes;
    if (platform::ShowMessageBox(box) == platform::BoxResult::Yes) {
      s.CancelFlag = true;
    } else {
      s.ErrLimit = "9999";
    }
    return;
  }
  StopAtHardLimit(engine);
}

void AddFileStrcFinding(Engine& engine, const Finding& finding) {
  std::optional<std::string> text = FindingMessage(engine, finding);
  // A finding without a message text is neither shown nor counted against the limit.
  if (!text) return;
  GridModel& grid = engine.grids[kGridFileStructure];
  if (grid.RowCount() < 2) SetupGrid(grid, kGridFileStructure);
  // The blank starting row is filled first. Once column 0 of the last row holds text a row is
  // added, so three findings make four rows with the header.
  if (!grid.Cell(grid.RowCount() - 1, 0).empty()) grid.SetRowCount(grid.RowCount() + 1);
  grid.SetCell(grid.RowCount() - 1, 0, std::move(*text));
  grid.SetId(grid.RowCount() - 1, finding.id);
  engine.Ui().RefreshGrid(kGridFileStructure);
  ++engine.state.ErrCount;
  ApplyErrLimit(engine);
}

void ShowXmlStrcErrors(Engine& engine) {
  GridModel& grid = engine.grids[kGridXmlStructure];
  const auto& rows = engine.state.StrcErrTbl;
  SetupGrid(grid, kGridXmlStructure);
  // Without errors the blank row stays, which GetTabMessageCount reads as 0 messages; three errors
  // give four rows.
  grid.SetRowCount(rows.empty() ? 2 : rows.size() + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    grid.SetCell(i + 1, 0, rows[i].MNo);
    grid.SetCell(i + 1, 1, rows[i].FName);
    grid.SetCell(i + 1, 2, rows[i].Msg);
    grid.SetId(i + 1, rows[i].Id);
  }
  engine.Ui().RefreshGrid(kGridXmlStructure);
}

int GetTabMessageCount(const ResultGrids& grids, int tab) {
  const GridModel& grid = grids[GridOfTab(tab)];
  if (grid.RowCount() < 2) return 0;
  int rows = static_cast<int>(grid.RowCount()) - 1;
  // Two rows can mean one message or just the blank starting row; column 0 tells them apart.
  if (grid.RowCount() == 2) rows = grid.Cell(1, 0).empty() ? 0 : 1;
  if (grid.Id(1) == ids::kNormalEnd) return 0;
  const std::size_t last = grid.RowCount() - 1;
  const std::size_t lastColumn = grid.ColumnCount() == 0 ? 0 : grid.ColumnCount() - 1;
  // A last row whose last column contains ユーザ is left out of the count: four rows below the header
  // give 3.
  if (rows > 0 && Contains(grid.Cell(last, lastColumn), "ユーザ")) --rows;
  return rows;
}

int CountTabErrors(const ResultGrids& grids, const shared::FindingCatalogue& findings, int tab) {
  return CountRowsOf(grids, findings, tab, shared::Severity::Error);
}
int CountTabNotices(const ResultGrids& grids, const shared::FindingCatalogue& findings, int tab) {
  return CountRowsOf(grids, findings, tab, shared::Severity::Notice);
}

std::string MarkedText(const shared::FindingCatalogue& findings, std::string_view id, std::string text) {
  if (findings.SeverityOf(id) != shared::Severity::Error) return text;
  return std::string(kErrorMark) + text;
}

void UpdateTabCaptions(Engine& engine) {
  static const std::array<const char*, kResultGridCount> kNames = {"ファイル構成: ", "XML構成: ", "XML要素内容: ",
                                                                   "PDF: ",          "CAD: ",     "測量図面: "};
  for (int tab = 1; tab <= static_cast<int>(kResultGridCount); ++tab) {
    std::string count = "0 (0) 件";
    if (GetTabMessageCount(engine.grids, tab) > 0) {
      // Errors stand before the brackets and notices inside: 3 errors and 2 notices give "3 (2)
      // 件".
      count = std::to_string(CountTabErrors(engine.grids, engine.Findings(), tab)) + " (" +
              std::to_string(CountTabNotices(engine.grids, engine.Findings(), tab)) + ") 件";
    }
    engine.grids.captions[tab - 1] = kNames[tab - 1] + count;
    engine.Ui().SetTabCaption(tab - 1, engine.grids.captions[tab - 1]);
  }
}

// Without messages on any tab, page 0 stays chosen; if tab 4 is the first with messages, the
// result is page 3.
int SelectFirstMessageTab(ResultGrids& grids) {
  grids.activePage = 0;
  for (int tab = 1; tab <= static_cast<int>(kResultGridCount); ++tab) {
    if (GetTabMessageCount(grids, tab) > 0) {
      grids.activePage = tab - 1;
      break;
    }
  }
  return grids.activePage;
}

void MarkInterruptedGrids(Engine& engine) {
  const std::optional<std::string> text = FindingMessage(engine, {std::string(ids::kInterrupted), {}});
  if (!text) return;
  for (std::size_t i = 0; i < kResultGridCount; ++i) {
    GridModel& grid = engine.grids[i];
    if (grid.RowCount() == 0) SetupGrid(grid, i);
    std::size_t column = grid.ColumnCount() - 1;
    // In the elements grid the text goes into the last column but one.
    if (i == kGridElements && grid.ColumnCount() >= 2) column = grid.ColumnCount() - 2;
    const std::size_t last = grid.RowCount() - 1;
    // A grid that ends in the normal-end row keeps it and gets no interruption row.
    if (grid.Id(last) == ids::kNormalEnd) continue;
    // With only the header present a row is always added, so that the text cannot land in a
    // heading.
    if (!grid.Cell(last, column).empty() || grid.RowCount() < 2) grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCell(grid.RowCount() - 1, column, *text);
    grid.SetId(grid.RowCount() - 1, std::string(ids::kInterrupted));
  }
}

void EnableResultCommands(Engine& engine) { engine.Ui().SetResultCommandsEnabled(true, true); }

void ShowInterruptedResults(Engine& engine) {
  engine.Ui().SetProgressText("チェック中", "チェック結果の出力中", "");
  LoadErrorDataToGrid(engine);
  ShowStoppedResults(engine);
}

void ShowStoppedResults(Engine& engine) {
  UserInterface& ui = engine.Ui();
  if (engine.fillStoppedLists) engine.fillStoppedLists(engine);
  FinishResultGrids(engine);
  // Captions are set before MarkInterruptedGrids, so the interruption rows do not enter their
  // counts. The grids are refreshed after both, once their content is final, and the page is
  // picked later from the marked grids.
  UpdateTabCaptions(engine);
  MarkInterruptedGrids(engine);
  for (int i = 0; i < static_cast<int>(kResultGridCount); ++i) ui.RefreshGrid(i);

  const shared::Edition management = ManagementEdition(engine);
  ui.SetOldDrawingsNoticeVisible(shared::editions::IsOldLayout(management));
  ui.SetPdfTabVisible(engine.state.CheckKind != "C");

  ui.SelectResultPage(SelectFirstMessageTab(engine.grids));
  ui.ShowResultTabs(true);
  ui.SetResultCommandsEnabled(true, false);
  ui.SetTotalsPrintChoice(false, false);
  ui.ShowProgress(false);
  ui.RestoreCursor();
}

}  // namespace varnel::engine
