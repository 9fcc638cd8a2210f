// The PDF and drawing check runs over every medium of the job.
#include "engine/document_check_runs.h"

#include "engine/engine.h"
#include "engine/pdf_inspect.h"
#include "engine/result_grids.h"

namespace varnel::engine {
namespace {

void RunForMedium(Engine& engine, DocumentCheckTables& tables, bool& mediumPresent, int mediaNo) {
  const bool& cancel = engine.state.CancelFlag;
  if (!cancel) RunPdfChecks(engine, tables.pdf, mediumPresent, mediaNo);
  if (!cancel) RunDrawingLayerChecks(engine, tables, mediumPresent, mediaNo);
  if (!cancel) RunSurveyLayerChecks(engine, tables, mediumPresent, mediaNo);
}

}  // namespace

bool RunPdfAndLayerChecks(Engine& engine, DocumentCheckTables& tables) {
  EngineState& st = engine.state;
  const int last = st.MediaCount;
  // FOUND 0 marks a missing file: a job without media has nothing to walk.
  if (last < 1) return st.CancelFlag;
  // The last medium is the one in the drive.
  bool mediumPresent = true;
  RunForMedium(engine, tables, mediumPresent, last);
  for (int mediaNo = 1; mediaNo < last && !st.CancelFlag; ++mediaNo) {
    mediumPresent = false;
    RunForMedium(engine, tables, mediumPresent, mediaNo);
  }
  return st.CancelFlag;
}

void ShowDocumentCheckResults(Engine& engine, DocumentCheckTables& tables) {
  ShowPdfResults(engine, tables.pdf.rows, engine.grids[kGridPdf], engine.options.pdf_size_limit);
  ShowLayerResults(engine, tables.LayerResultTbl, engine.grids[kGridCad]);
  ShowLayerResults(engine, tables.SvyLayerResultTbl, engine.grids[kGridSurveyCad]);
  for (const auto grid : {kGridPdf, kGridCad, kGridSurveyCad}) engine.Ui().RefreshGrid(static_cast<int>(grid));
}

}  // namespace varnel::engine
