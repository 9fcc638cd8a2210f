#pragma once
// Layout and behaviour of the six result grids that need no GUI to decide.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"

namespace varnel::mainwin {

inline constexpr std::size_t kResultTabCount = 6;
// Tab pages and their grids, in tab order.
inline constexpr std::array<const char*, kResultTabCount> kTabNames = {"T3Sheet1", "T3Sheet2", "T3Sheet3",
                                                                       "T3Sheet4", "T3Sheet5", "T3Sheet6"};
inline constexpr std::array<const char*, kResultTabCount> kGridNames = {"SGridMsg", "SGrid1",  "SGrid2",
                                                                        "SGridPDF", "SGridCad", "SGridSvyCad"};
// Captions before a run.
inline constexpr std::array<const char*, kResultTabCount> kInitialTabCaptions = {
    "ファイル構成 ", "　　XML構成　", "XML要素内容", "　　　PDF　  　", "CAD", "測量図面"};
inline constexpr std::array<const char*, kResultTabCount> kGridHints = {
    "ファイル構成のメッセージを表示", "XML構成のメッセージを表示", "XML要素内容のメッセージを表示",
    "PDFのメッセージを表示",         "CADのメッセージを表示",     "測量図面のメッセージを表示"};

// Column widths of a grid (tab index 0..5) of the given width, as a run sets them up.
std::vector<int> ColumnWidths(std::size_t tab, int gridWidth, std::size_t columnCount);

// Widths of the visible result tabs from the widths their captions need: alike, up to the
// design width (130), where the bar's width leaves room; never narrower than a caption needs,
// so that a bar too narrow for the captions themselves scrolls.
std::vector<int> TabWidths(const std::vector<int>& needed, int available);

// The element-contents grid keeps its layout; the others widen their last column.
inline bool FitsLastColumn(std::size_t tab) { return tab != 2; }

// Width of the last column: the rest of the grid, or the longest text when that is wider.
// longestChars counts UTF-16 units; fontPoints is the grid's font size in points.
int FitLastColumnWidth(int otherColumnsWidth, int gridWidth, std::size_t longestChars, double fontPoints);

// Column 0 drawn centred (grids of more than one column).
inline bool CentresFirstColumn(std::size_t tab) { return tab == 1 || tab == 2 || tab == 4 || tab == 5; }

// The explanation of an XML構成 message (column 2 of its row).
std::string XmlStructureExplanation(std::string_view message);

// Registration mode: the element-contents row blocks the hand-over (drawn tinted); rules are
// the rows of the registration rule table, findingId the catalogue id of the row's finding.
bool IsRegistBlockingRow(const std::vector<engine::TRegChk>& rules, std::string_view checkKind,
                         std::string_view fileName, std::string_view tagText, std::string_view findingId);

}  // namespace varnel::mainwin
