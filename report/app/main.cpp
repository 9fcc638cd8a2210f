// Ostrip: the report program of a check run. An unattended CSV report is written here
// without Qt; the report window and PDF pages come from the module beside the program.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/dynlib.h"
#include "platform/process.h"
#include "platform/temp_folder.h"
#include "report/report_settings.h"
#include "report/ostrip_run.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

namespace {

// Qt keeps its runtime files in XDG_RUNTIME_DIR, shared by every program of the user (and
// says so in English on stderr when it is not set): a batch report's Qt gets a private
// folder of the job's own temporary folder instead.
void UseJobRuntimeFolder() {
#if !defined(_WIN32)
  try {
    setenv("XDG_RUNTIME_DIR", varnel::platform::UserTempSubFolder("QtRuntime").c_str(), 1);
  } catch (const std::runtime_error&) {
    // No private folder: the batch output tells of that itself.
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  varnel::report::LayerMainProgramSettings();
  varnel::report::ReportState state;
  state.args = varnel::report::ParseOstripArgs(args);
  if (varnel::report::WritesCsvReport(state.args)) {
    return varnel::platform::EndProcess(varnel::report::RunUnattendedReport(state, {}));
  }
  // The report window without a screen would wait for ever; a PDF report is drawn off screen.
  if (!state.args.Batch() && !varnel::platform::HasDisplay()) {
    return varnel::platform::RefuseWithoutDisplay("Ostrip", "帳票は、Varnelの一括チェックが結果ファイルとして書き出します（Varnel --help）。");
  }
  if (state.args.Batch()) UseJobRuntimeFolder();
  return varnel::platform::RunProgramModule("OstripWindows", "VarnelRunReportProgram", argc, argv);
}
