#include "lister/dump_layer_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <string_view>
#include <thread>

#include "lister/p21_layer_table.h"

namespace varnel::lister {
namespace {

constexpr std::size_t kBlankMarkLimit = 256;

// Names of the argument as the file system wants them (the arguments are native text).
std::filesystem::path NativePath(const std::string& text) {
  return std::filesystem::path(text);
}

std::string_view TrimRight(std::string_view name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r' || name.back() == '\n'))
    name.remove_suffix(1);
  return name;
}

// Tells on stderr why the lister ended without a list, for whoever started it by hand.
void Tell(const std::string& text) {
  std::fprintf(stderr, "Tessack: %s\n", text.c_str());
  std::fflush(stderr);
}

// Why a drawing could not be opened, as the file system shows it.
std::string CannotOpenReason(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return "ファイルがありません";
  return "読み取りが許されていないか、ほかのプログラムが使用中です";
}

}  // namespace

std::string RestoreBlanks(std::string argument) {
  const std::size_t end = std::min(argument.size(), kBlankMarkLimit);
  std::replace(argument.begin(), argument.begin() + std::ptrdiff_t(end), '?', ' ');
  return argument;
}

int DumpLayerNames(const std::vector<std::string>& args, const DumpOptions& options) {
  if (args.size() < 2) {
    std::fputs("使い方: Tessack 図面ファイル 出力ファイル\n", stderr);
    return kExitNoOutput;
  }
  const std::string input = RestoreBlanks(args[0]);

  P21LayerTable table;
  int opened = 1;
  const int attempts = std::max(1, options.openAttempts);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    opened = table.Open(NativePath(input));
    // Only a file that cannot be opened may become readable; a malformed one stays so.
    if (opened == 0 || table.LastStatus() != P21Status::CannotOpen) break;
    std::this_thread::sleep_for(options.retryWait);
  }

  const std::string output = RestoreBlanks(args[1]);
  std::ofstream out(NativePath(output), std::ios::binary | std::ios::trunc);
  if (!out) {
    Tell("出力ファイルを作れません: " + output);
    table.Close();
    return kExitNoOutput;
  }

  if (opened != 0) {
    if (table.LastStatus() == P21Status::CannotOpen) {
      Tell(input + ": " + table.LastError() + "（" + CannotOpenReason(NativePath(input)) + "。" +
           std::to_string(attempts) + "回試しました。）");
    } else {
      Tell(input + ": " + table.LastError());
    }
    // The reader of the output takes a first line "," for a drawing it could not list.
    out << ',';
    table.Close();
    out.close();
    return kExitDrawingUnreadable;
  }

  char row[kRowBufferSize];
  int endFlag = 0;
  do {
    table.ReadRow(row, &endFlag);
    const std::string_view name = TrimRight(std::string_view(row, std::strlen(row)));
    out.write(name.data(), std::streamsize(name.size()));
    out.put('\t');
  } while (endFlag != 1);

  table.Close();
  out.close();
  return out ? kExitOk : kExitNoOutput;
}

}  // namespace varnel::lister
