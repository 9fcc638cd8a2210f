/*
 * Turns the command line of a report run into settings, loads the report's data into a shared
 * ReportState and writes it out as PDF or CSV. StartUp has to run before any output, because it
 * sets the holders, work folder and media total that the output steps read. RunBatchOutput then
 * picks the format from the extension of the output path. StartUp tells of trouble only through
 * the message sink, whereas the output step also answers with a report code; RunUnattendedReport
 * joins the two.
 */
#include "report/ostrip_run.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/splitters.h"
#include "report/csv_output.h"
#include "report/report_settings.h"
#include "report/snapshot_loading.h"
#include "report/xml_text.h"
#include "shared/finding_catalogue.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"
#include "page_layouts.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

// Leaves *value untouched when the text is no whole number, so the caller's earlier value survives
// a failed parse.
bool ParseWhole(const std::string& text, int* value) {
  const auto parsed = platform::ParseInt(text);
  if (parsed) *value = *parsed;
  return parsed.has_value();
}

}  // namespace

OstripArgs ParseOstripArgs(const std::vector<std::string>& args) {
  OstripArgs a;
  if (args.size() > 0) a.versionText = args[0];
  if (args.size() > 1) a.checkKind = args[1];
  if (args.size() > 3 && !args[2].empty() && !args[3].empty()) {
    // A third argument that is no whole number selects nothing: interactive.
    if (!ParseWhole(args[2], &a.outputMode)) a.outputMode = 0;
    a.batchOutPath = a.outputMode == 0 ? std::string() : args[3];
  }
  return a;
}

// True when the last dot is followed by exactly three characters that spell pdf in either case: in
// "out.PDF" the dot is at 3 and the length is 7, so the difference is 4. Only A to Z are folded,
// which keeps the answer independent of the locale.
bool IsPdfPath(const std::string& path) {
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || path.size() - dot != 4) return false;
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".pdf";
}

bool WritesCsvReport(const OstripArgs& args) { return args.Batch() && !IsPdfPath(args.batchOutPath); }

// A failed edition list, severity list or work folder ends the loading early and leaves the later
// fields of the state as they were. A bad media total, snapshot or result list is told through the
// sink and the loading goes on.
void StartUp(ReportState& state, const MessageSink& message) {
  if (const auto failure = shared::LoadEditions(platform::ProgramFolder())) {
    message(*failure);
    return;
  }
  if (const auto failure = shared::LoadFindingSeverities(platform::ProgramFolder())) {
    message(*failure);
    return;
  }
  // The holders are replaced as a whole, so the caption and the snapshot's data must be put in
  // afterwards.
  state.holders = MakeDesignedHolders();
  state.holders.dlgVer.captions["LabelVer"] = "Version" + state.args.versionText;
  try {
    state.workFolder = PrepareWorkFolder();
    state.chkDataFolder = ChkDataFolder();
  } catch (const std::runtime_error& e) {
    message(e.what());
    return;
  }
  const std::string kind = state.args.checkKind == "D" ? "D" : "C";
  const std::string total =
      ReadXmlElementText("メディア総枚数", shared::work::StagedPath(state.workFolder, "INDEX_" + kind + ".XML"));
  int value = 0;
  if (ParseWhole(total, &value)) {
    // A total of 0 counts as one medium.
    state.mediaTotal = value == 0 ? 1 : value;
  } else {
    message("[Err] '" + total + "'は整数ではありません。");
  }
  // An unattended run that writes the CSV report keeps the lists in the CP932 it writes them in.
  const GridText form = WritesCsvReport(state.args) ? GridText::Cp932 : GridText::Utf8;
  if (!LoadSnapshot(state.holders, state.chkDataFolder, form)) {
    message("レポート用データを削除できませんでした。" + platform::ToWindowsPath(state.chkDataFolder));
  }
  // The batch run hands over every result list; a report without one would pass as complete.
  if (state.args.Batch() && !state.holders.missingResultList.empty()) {
    message("レポート用データを読み込めませんでした。" +
            platform::PathToUtf8(state.chkDataFolder / state.holders.missingResultList));
  }
}


ReportPagesInput PagesInput(const ReportState& state, ReportSelection selection, int pageLimit) {
  ReportPagesInput input;
  // Borrowed, not copied: the state must outlive the returned input.
  input.holders = &state.holders;
  input.checkKind = state.args.checkKind;
  input.workFolder = state.workFolder;
  input.selection = selection;
  input.pageLimit = pageLimit;
  input.mediaTotal = state.mediaTotal;
  input.date = Today();
  // The location map's page and pictures lie beside the programs.
  input.mapImages = platform::ProgramFolder() / "map" / "images";
  return input;
}

namespace {

std::string JoinedLines(const char* const (&lines)[3]) {
  return std::string(lines[0]) + "\n" + lines[1] + "\n" + lines[2];
}

int WriteBatchPdf(const ReportState& state, const MessageSink& message, const PdfWriter& writePdf) {
  const ReportSettings settings = ReadReportSettings(MainProgramFolder(), message);
  const BuiltReport report = BuildReportPages(PagesInput(state, ReportSelection::All, settings.pageLimit));
  if (!report.error.empty()) {
    message(report.error + "\n" + JoinedLines(kBuildFailureLines));
    return kReportFailed;
  }
  // A report cut at the page limit is still written and still returns kReportWritten; the notice
  // only tells of it.
  if (report.plan.cut) message(BatchPageLimitNotice(settings));
  const fs::path out = platform::FromWindowsPath(state.args.batchOutPath);
  std::string error;
  if (!writePdf || !writePdf(report.pages, out, &error)) {
    message(error.empty() ? "PDFファイルを出力できませんでした。" + state.args.batchOutPath : error);
    return kReportFailed;
  }
  return kReportWritten;
}

}  // namespace

std::string MissingPdfReportFile(const fs::path& programFolder) {
  std::vector<fs::path> files{programFolder / "fonts" / "ipag.ttf"};
  for (const layouts::LegendLine& line : layouts::MapLegend()) files.push_back(programFolder / "map" / "images" / line.image);
  for (const fs::path& file : files) {
    std::error_code ec;
    // On an error file_size returns the largest value, not 0, so the error code has to be tested
    // after it. An empty file counts as missing.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) {
      return "帳票のファイルがありません。" + platform::MissingDataFileText(file);
    }
  }
  return {};
}

std::string UnreadableReportFontText() { return "帳票のフォントfonts\\ipag.ttfが読めません。"; }

int RunBatchOutput(const ReportState& state, const MessageSink& message, const PdfWriter& writePdf) {
  const std::string& path = state.args.batchOutPath;
  if (IsPdfPath(path)) return WriteBatchPdf(state, message, writePdf);
  bool told = false;
  CsvInput input;
  input.holders = &state.holders;
  input.versionText = state.args.versionText;
  input.checkKind = state.args.checkKind;
  input.workFolder = state.workFolder;
  input.selection = ReportSelection::All;
  input.date = Today();
  input.message = [&](const std::string& text) {
    told = true;
    message(text);
  };
  std::string error;
  if (!CSVOUT(platform::FromWindowsPath(path), input, &error)) {
    message(error);
    return kReportFailed;
  }
  // Stricter than the PDF path: a single message from CSVOUT makes the run fail even though it
  // returned true.
  return told ? kReportFailed : kReportWritten;
}

int RunUnattendedReport(ReportState& state, const PdfWriter& writePdf) {
  bool failed = false;
  // StartUp returns nothing, so a message is the sole sign that it failed. Messages sent later set
  // the flag too, but by then it is no longer read and the code from RunBatchOutput decides.
  const auto toStderr = [&failed](const std::string& text) {
    failed = true;
    std::fprintf(stderr, "Ostrip: %s\n", text.c_str());
    std::fflush(stderr);
  };
  StartUp(state, toStderr);
  if (failed) return kReportFailed;
  return RunBatchOutput(state, toStderr, writePdf);
}

}  // namespace varnel::report
