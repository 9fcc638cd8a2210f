#pragma once
// The PDF and drawing check runs after the last medium: the lists of report PDFs and
// drawings that the checker plug-ins left in the work folder are walked medium by medium
// (the medium in the drive first, then the others in order, each asked for when its files
// are needed), every listed file found on a medium is inspected, and the findings count
// against the run's limit.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/layer_rules.h"
#include "engine/pdf_inspect.h"

namespace varnel::engine {

struct Engine;

// The document-check tables of one run: the PDF findings, the layer rule tables (read on
// first use), the drawing information and added layers of the drawing XML read last, and the
// results of the drawing folders (CAD tab) and of the survey drawings (測量図面 tab).
struct DocumentCheckTables {
  PdfFindings pdf;
  std::optional<LayerRuleTables> rules;
  std::vector<TZumenGaiyo> ZumenGaiyoTbl;
  std::vector<TLayerJyoho> LayerJyohoTbl;
  std::vector<TLayerResultTable> LayerResultTbl;
  std::vector<TLayerResultTable> SvyLayerResultTbl;

  LayerRuleTables& Rules(const Engine& engine);  // CheckFile beside the program
  void Clear();                                  // run set-up
};

// Runs the three checks for every medium; returns CancelFlag.
bool RunPdfAndLayerChecks(Engine& engine, DocumentCheckTables& tables);

// One medium each. mediumPresent is true while medium mediaNo is the one in place; it is
// asked for (and then true) before the first listed file of that medium is needed.
void RunPdfChecks(Engine& engine, PdfFindings& findings, bool& mediumPresent, int mediaNo);
void RunDrawingLayerChecks(Engine& engine, DocumentCheckTables& tables, bool& mediumPresent, int mediaNo);
void RunSurveyLayerChecks(Engine& engine, DocumentCheckTables& tables, bool& mediumPresent, int mediaNo);

// The drawing information and added layers of a drawing XML, from the drawing checker's
// TSV files in the work folder; another XML path leaves the rows empty.
void LoadDrawingInfo(Engine& engine, DocumentCheckTables& tables, const std::string& xmlPath);
void LoadAddedLayers(Engine& engine, DocumentCheckTables& tables, const std::string& xmlPath);

// Findings of all media so far for a listed file, compared ignoring letter case (as the
// PDF run has tallied them).
int CountPdfFindings(const PdfFindings& findings, const std::string& listedName);
int CountLayerFindings(const DocumentCheckTables& tables, const std::string& listedPath, bool survey);
// Advances ErrCount by n and applies the limit (the question is not asked in batch mode).
void CountFindingsAgainstLimit(Engine& engine, int n);

// The PDF, CAD and 測量図面 lists filled from the tables (end of a run, or a stopped run).
void ShowDocumentCheckResults(Engine& engine, DocumentCheckTables& tables);

}  // namespace varnel::engine
