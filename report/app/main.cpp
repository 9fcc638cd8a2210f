// Ostrip: the report program of a check run. An unattended CSV report is written here
// without Qt; the report window and PDF pages come from the module beside the program.
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/dynlib.h"
#include "report/ostrip_run.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  varnel::report::ReportState state;
  state.args = varnel::report::ParseOstripArgs(args);
  if (varnel::report::WritesCsvReport(state.args)) {
    return varnel::report::RunUnattendedReport(state, {});
  }
  // The report window without a screen would wait for ever; a PDF report is drawn off screen.
  if (!state.args.Batch() && !varnel::platform::HasDisplay()) {
    return varnel::platform::RefuseWithoutDisplay("Ostrip", "帳票は、Varnelの一括チェックが結果ファイルとして書き出します（Varnel --help）。");
  }
  return varnel::platform::RunProgramModule("OstripWindows", "VarnelRunReportProgram", argc, argv);
}
