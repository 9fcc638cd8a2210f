/*
 * Turns the program's arguments into a run mode with its paths and check selection, and supplies
 * the help and version texts. ParseCommandLine reports a bad batch argument through the failure
 * text of the value it returns, so the caller decides where to show it. For a batch run,
 * WithAbsoluteBatchPaths then ties relative paths to the folder that CallerFolder read, which has
 * to happen before the process changes its current folder.
 */
#include "mainwin/app/command_line.h"

#include <system_error>

#include "platform/int_text.h"
#include "shared/version.h"

namespace varnel::mainwin {

// On failure value is left untouched, so the caller's earlier content survives.
bool ParseStrictInt(std::string_view text, int* value) {
  const auto parsed = platform::ParseInt(text);
  if (parsed) *value = *parsed;
  return parsed.has_value();
}

bool HasNetworkFolder(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  // The separator stays in the folder part: for \\a.xml the cut is at 1 and the folder is \\,
  // which still matches below. Without the + 1 a single backslash would remain and the name would
  // pass. A name with no separator has an empty folder.
  const std::string_view folder = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
  return folder.find("\\\\") != std::string_view::npos;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) {
    line.mode = RunMode::Interactive;
    return line;
  }
  // This test must come before the batch one, which would accept five arguments too. Only the
  // first and fourth are read here.
  if (args.size() == 5) {
    line.mode = RunMode::Registration;
    line.regCallerCaption = args[0];
    line.regChkTblDir = args[3];
    return line;
  }
  // Too few or empty arguments return line with the mode it was created with and no failure text.
  // Four arguments, or six and more, go on as a batch run and the extra ones are ignored.
  if (args.size() < 3 || args[0].empty() || args[1].empty() || args[2].empty()) return line;

  line.mode = RunMode::Batch;
  line.indexPattern = args[0];
  // The given forms keep the text as typed, because WithAbsoluteBatchPaths later rewrites only
  // indexPattern and outPath.
  line.indexPatternGiven = args[0];
  line.outPath = args[1];
  line.outPathGiven = args[1];
  // Only the form of the number is tested: 7 passes here although the usage text lists 0 to 3.
  if (!ParseStrictInt(args[2], &line.checkSel)) {
    line.failure = "チェック選択番号が整数ではありません。: " + args[2];
  } else if (HasNetworkFolder(args[0])) {
    line.failure = kNetworkPathMessage;
  }
  return line;
}

InfoRequest InfoRequestOf(const std::vector<std::string>& args) {
  if (args.size() != 1) return InfoRequest::None;
  if (args[0] == "--help" || args[0] == "-h") return InfoRequest::Help;
  if (args[0] == "--version") return InfoRequest::Version;
  return InfoRequest::None;
}

std::string BatchUsageText() {
  return "使い方: Varnel 管理ファイル 結果ファイル 対象工事番号\n"
         "  メディアを画面なしでチェックし、結果ファイルを書き出します。引数なしでは画面のプログラムが開きます。\n"
         "\n"
         "  管理ファイル  メディアのINDEX_C.XMLまたはINDEX_D.XML。複数枚のメディアでは、メディア番号の所に<>を\n"
         "                書きます（例: /media/<>/INDEX_D.XML は /media/1/、/media/2/ … の順にチェックします）。\n"
         "  結果ファイル  拡張子が.pdfならPDFの帳票、それ以外はCSV（CP932、CR LF）。メディアやプログラムの\n"
         "                フォルダの中は指定できません。\n"
         "  対象工事番号  1 Corvata対象の工事、2 BIM/CIM対象、3 その両方、0 どちらでもない。\n"
         "\n"
         "環境変数:\n"
         "  VARNEL_TEMP         一時フォルダ（既定は利用者ごとの一時フォルダ）。同じ利用者が二つのジョブを\n"
         "                      並べて動かすときは、ジョブごとに別のフォルダを指定します。\n"
         "  VARNEL_HEAP_TUNING  読みません（メモリ割り当ての調整は不要になり、行いません）。\n"
         "  VARNEL_DEBUG        1でプラグイン呼び出しの失敗理由と、各指摘とそのID（CheckFile\\Findings.CSVの行）を\n"
         "                      標準エラー出力に書きます。\n"
         "  XDG_CONFIG_HOME     利用者の設定のフォルダ（既定は~/.config）。varnel/Kankyo.iniの値が\n"
         "                      プログラムのフォルダのKankyo.iniの値に優先します。\n"
         "\n"
         "終了コード:\n"
         "  0  チェックが終わり、結果ファイルを書き出しました。\n"
         "  1  それ以外。理由は結果ファイルと同じフォルダのChkErrRes.txtと標準エラー出力にあります。\n"
         "  2  画面のプログラムを開こうとしましたが、画面を表示できる環境ではありません。\n"
         "\n"
         "Varnel --version でバージョンを表示します。\n";
}

std::string VersionText() { return "Varnel " + std::string(shared::kVersionText) + "\n"; }

namespace {

// The text of path made absolute against base, in the same (UTF-8) text form.
std::string AbsoluteAgainst(const std::string& text, const std::filesystem::path& base) {
  // Going through u8string makes the path read the bytes as UTF-8 whatever the system's narrow
  // encoding is.
  const std::filesystem::path path(std::u8string(text.begin(), text.end()));
  if (path.is_absolute() || base.empty()) return text;
  // Works on the text alone, so a pattern need not exist on disk: ../m/<>/INDEX_D.XML against
  // /home/job gives /home/m/<>/INDEX_D.XML.
  const std::u8string joined = (base / path).lexically_normal().u8string();
  return std::string(joined.begin(), joined.end());
}

}  // namespace

CommandLine WithAbsoluteBatchPaths(CommandLine line, const std::filesystem::path& callerFolder) {
  if (line.mode != RunMode::Batch) return line;
  line.indexPattern = AbsoluteAgainst(line.indexPattern, callerFolder);
  line.outPath = AbsoluteAgainst(line.outPath, callerFolder);
  return line;
}

std::filesystem::path CallerFolder() {
  // The error_code form keeps a deleted current folder from throwing. The empty path returned then
  // makes AbsoluteAgainst leave the texts as they are.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : folder;
}

}  // namespace varnel::mainwin
