#pragma once
// Start-up of the report program without its windows: the arguments, the holders filled
// from the snapshot, and the batch output.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/holders.h"
#include "report/report_pages.h"

namespace varnel::report {

struct OstripArgs {
  std::string versionText;   // argument 1
  std::string checkKind;     // argument 2
  int outputMode = 0;        // argument 3, when arguments 3 and 4 are both given
  std::string batchOutPath;  // argument 4
  bool Batch() const { return outputMode == 1 && !batchOutPath.empty(); }
};
OstripArgs ParseOstripArgs(const std::vector<std::string>& args);

using MessageSink = std::function<void(const std::string&)>;

struct ReportState {
  OstripArgs args;
  ReportHolders holders;
  std::filesystem::path workFolder;
  std::filesystem::path chkDataFolder;
  int mediaTotal = 0;
};

// Work folder, メディア総枚数 of the staging copy, the holders read from the snapshot and
// the snapshot deleted. Failures go to message; the start-up goes on.
void StartUp(ReportState& state, const MessageSink& message);

// The lines of the box shown when pages could not be built, and when printing failed.
inline constexpr const char* kBuildFailureLines[] = {
    "印刷またはプレビュー中にエラーが発生しました。",
    "プリンタが正しく接続されていないか、出力ページ数が多いためメモリが不足している可能性があります。",
    "プリンタが正しく設定されている場合は「ファイル出力」をご利用ください。"};
inline constexpr const char* kPrintFailureLines[] = {
    "印刷またはプレビュー中にエラーが発生しました。",
    "プリンタが正しく接続されていないか、出力ページ数が多いためエラーが発生した可能性があります。",
    "プリンタが正しく設定されている場合はファイル出力を使用してください。"};

// A report path asks for PDF output when it ends in ".pdf", in any letter case.
bool IsPdfPath(const std::string& path);
// The run writes the CSV report unattended, without Qt: a batch run whose path is no PDF's.
bool WritesCsvReport(const OstripArgs& args);

// What the pages of a report are built from.
ReportPagesInput PagesInput(const ReportState& state, ReportSelection selection, int pageLimit);

// Writes the pages as a PDF file; false with *error (Japanese) when nothing or only part
// of the file was written (no file is then left).
using PdfWriter = std::function<bool(const std::vector<Page>& pages, const std::filesystem::path& file,
                                     std::string* error)>;

// The exit codes of an unattended report, as the main program reads them.
inline constexpr int kReportWritten = 0;  // the report file was written whole
inline constexpr int kReportFailed = 1;   // anything else; the reason went to stderr

// What a PDF report cannot do without, beside the program (the font it is drawn with, the
// pictures of the map's legend): the first one missing or empty, as the reason a PDF job
// fails with; "" when every one is there. Without them the PDF would look otherwise than
// the report it stands for.
std::string MissingPdfReportFile(const std::filesystem::path& programFolder);
// The reason of a PDF job whose font is there but cannot be read.
std::string UnreadableReportFontText();

// The batch output: the PDF for a ".pdf" path, else the CSV file; both with everything
// selected. Returns the exit code: kReportWritten only when the file was written. Notes that do not stop
// the output (the page limit cut the report) go to message too.
int RunBatchOutput(const ReportState& state, const MessageSink& message, const PdfWriter& writePdf);

// The unattended run: start-up and output with every message on stderr, since the main
// program waits for this process without a time limit and no box may stop it. A message of
// the start-up makes the run a failure. Returns the exit code.
int RunUnattendedReport(ReportState& state, const PdfWriter& writePdf);

}  // namespace varnel::report
