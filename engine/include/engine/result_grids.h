#pragma once
// What the engine does with the six result lists of a run (result_grid_set.h): the
// file-structure message with the limit of findings, the XML構成 list, the counts in the tab
// captions, the first tab to show and the marks of a stopped run.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding.h"
#include "engine/result_grid_set.h"

namespace varnel::shared {
class FindingCatalogue;
}

namespace varnel::engine {

struct Engine;

// Column holding the message in each grid (0-based grid index).
std::size_t MessageColumn(std::size_t gridIndex);
// The grid's header texts as a run sets them up.
std::vector<std::string> GridHeaders(std::size_t gridIndex);

// Every grid: header row and one empty row.
void InitResultGrids(ResultGrids& grids);

// Appends a finding to the file-structure list and applies the limit of findings.
void AddFileStrcFinding(Engine& engine, const Finding& finding);
// The limit of findings after ErrCount was advanced (shared by both list writers).
void ApplyErrLimit(Engine& engine);

// Rebuilds the XML構成 grid from StrcErrTbl.
void ShowXmlStrcErrors(Engine& engine);

// tab is 1..6; any other number counts the CAD tab. The rows of findings, and of them the
// errors and the notices, by the severity the catalogue gives their ids.
int GetTabMessageCount(const ResultGrids& grids, int tab);
int CountTabErrors(const ResultGrids& grids, const shared::FindingCatalogue& findings, int tab);
int CountTabNotices(const ResultGrids& grids, const shared::FindingCatalogue& findings, int tab);
// The text of a list's row as the run marks it: 【エラー】 in front of an error (a notice's
// text carries its own mark).
std::string MarkedText(const shared::FindingCatalogue& findings, std::string_view id, std::string text);

// Writes the six captions ("ファイル構成: 3 (1) 件" …) into grids.captions and the GUI.
void UpdateTabCaptions(Engine& engine);
// Page index of the first tab with message rows, 0 when none; also stored in activePage.
int SelectFirstMessageTab(ResultGrids& grids);
// Writes "処理が中断されました。" into every list of a stopped run.
void MarkInterruptedGrids(Engine& engine);
// Shows whatever a stopped run produced. The PDF, CAD and 測量図面 lists are filled by
// the hooks their checks install (Engine::fillStoppedLists).
void ShowInterruptedResults(Engine& engine);
// The same for a run stopped by the filling of its XML要素内容 list, which holds what it
// could take (its failure told once).
void ShowStoppedResults(Engine& engine);
// Enables the result buttons after a completed run.
void EnableResultCommands(Engine& engine);

}  // namespace varnel::engine
