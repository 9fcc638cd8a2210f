// pdf-inspect FILE...
// Prints, per file, the finding codes and texts of the PDF inspection, with the size
// limit of Kankyo.ini beside the programs (section PDF, key SIZE, default 5 MB).
#include <cstdio>
#include <string>
#include <vector>

#include "common/tool_program_folder.h"
#include "engine/finding.h"
#include "engine/pdf_inspect.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "shared/finding_catalogue.h"

namespace {

// The finding's text from the findings catalogue beside the programs.
std::string Text(const varnel::engine::Finding& finding) {
  return varnel::engine::FindingText(varnel::shared::Findings(), finding).value_or(finding.id);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnel;
  tools::UseToolProgramFolder();
  if (argc < 2) {
    std::fputs("使い方: pdf-inspect PDFファイル...\n", stderr);
    return 2;
  }
  if (const auto failure = shared::LoadFindings(platform::ProgramFolder())) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 2;
  }
  const std::string limit = platform::ReadIniString(platform::ProgramFolder() / "Kankyo.ini", "PDF", "SIZE", "5");
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    const std::string listed = path.filename().string();
    std::vector<engine::TPDFErrTbl> rows;
    const engine::PdfInspectOutcome outcome = engine::InspectPdf(path, 1, listed, limit, rows);
    std::printf("%s\n", argv[i]);
    if (outcome.Failed()) {
      ++failures;
      std::printf("\t-\t%s\n", engine::PdfFailureMessage(listed).c_str());
      continue;
    }
    for (const engine::TPDFErrTbl& row : rows)
      if (row.ErrKind != 0) std::printf("\t%d\t%s\n", row.ErrKind, Text(engine::PdfFinding(row.ErrKind, limit)).c_str());
    if (!outcome.sizeChecked) std::printf("\t-\tサイズの上限「%s」が数値ではありません。\n", limit.c_str());
  }
  return failures == 0 ? 0 : 1;
}
