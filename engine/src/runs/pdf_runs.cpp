// The PDF check of the report and publication PDFs listed by the design-work checkers.
#include <algorithm>
#include <stdexcept>

#include "engine/document_check_runs.h"
#include "engine/engine.h"
#include "engine/pdf_inspect.h"
#include "list_walk.h"
#include "platform/upper_case.h"
#include "shared/folder_layout.h"

namespace varnel::engine {
namespace {

// RepFile.BIN (報告書ファイル名) and OpRepFile.BIN (公開用成果品ファイル名).
constexpr runs::ListLayout kReportList = runs::ListOf(shared::work::kRepFile, &shared::RepFileRecord::fileName);
constexpr runs::ListLayout kOpenReportList = runs::ListOf(shared::work::kOpRepFile, &shared::OpRepFileRecord::fileName);

constexpr const char* kPdfRunText = "PDFチェック中";

// Takes the rows added to the table since the last tally; a table emptied meanwhile is
// counted afresh.
void TallyPdfFindings(PdfFindings& findings) {
  PdfFindingTally& tally = findings.tally;
  const auto& table = findings.rows;
  if (table.size() < tally.rowsCounted) tally.Clear();
  for (std::size_t i = tally.rowsCounted; i < table.size(); ++i)
    if (table[i].ErrKind > 0) ++tally.byName[platform::AsciiUpperCase(table[i].Data)];
  tally.rowsCounted = table.size();
}

bool WalkPdfList(Engine& engine, PdfFindings& findings, const runs::ListLayout& layout, const std::string& folder,
                 bool& mediumPresent, int mediaNo) {
  return runs::WalkListFile(
      engine, layout, mediumPresent, mediaNo, kPdfRunText, [&](const std::string& listed, int count) {
        const auto path = runs::MediaFilePath(engine, folder, listed);
        const PdfInspectOutcome outcome =
            InspectPdf(path, mediaNo, listed, engine.options.pdf_size_limit, findings.rows);
        TallyPdfFindings(findings);
        // Also a file without trailer or catalog: it was not inspected, so it must not pass.
        if (outcome.Failed()) throw std::runtime_error(PdfFailureMessage(listed));
        engine.Ui().SetProgress(runs::kChecking, kPdfRunText, listed, 1, count);
        CountFindingsAgainstLimit(engine, CountPdfFindings(findings, listed));
      });
}

}  // namespace

void RunPdfChecks(Engine& engine, PdfFindings& findings, bool& mediumPresent, int mediaNo) {
  if (!WalkPdfList(engine, findings, kReportList, "REPORT", mediumPresent, mediaNo)) return;
  // Publication PDFs whether or not the report list had files on this medium.
  WalkPdfList(engine, findings, kOpenReportList, "OPENREP", mediumPresent, mediaNo);
}

int CountPdfFindings(const PdfFindings& findings, const std::string& listedName) {
  const auto& counts = findings.tally.byName;
  const auto found = counts.find(platform::AsciiUpperCase(listedName));
  return found == counts.end() ? 0 : found->second;
}

}  // namespace varnel::engine
