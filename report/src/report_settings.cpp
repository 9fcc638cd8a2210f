/*
 * Reads the page limit and the notice for a cut report from the settings folder, and words the
 * notices shown when that limit is passed. A failed read is told to the message callback, if there
 * is one, and leaves the default in place.
 */
#include "report/report_settings.h"

#include <system_error>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/user_settings.h"

namespace varnel::report {

namespace {

// Accepts an optional sign and 1 to 9 digits. The bound of 9 keeps std::stoi below from
// overflowing, as 999999999 fits an int of 32 bits.
bool IsWhole(const std::string& text) {
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i >= text.size() || text.size() - i > 9) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

ReportSettings ReadReportSettings(const std::filesystem::path& folder,
                                  const std::function<void(const std::string&)>& message) {
  ReportSettings settings;
  // Without a folder the defaults stand and no message is given.
  if (folder.empty()) return settings;
  std::string value = platform::ReadIniString(folder / "Kankyo.ini", "LIMITPAGE", "MAX", "0");
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  if (IsWhole(value)) {
    settings.pageLimit = std::stoi(value);
  } else if (message) {
    message("Kankyo.iniの読込に失敗しました。Maxページを50に設定します。");
  }
  const auto lines = platform::ReadCp932Lines(folder / "CheckFile" / "ErrMsg.CSV");
  if (!lines) {
    if (message) message("ErrMsg.CSVでエラーが発生しました。CheckFile\\ErrMsg.CSVを読み込めません。");
    return settings;
  }
  // Short lines (the closing "[EOF]" among them) hold no notice and are passed over.
  for (const std::string& line : *lines) {
    const auto fields = platform::SplitCommaText(line);
    // Takes the first line whose third field is 0 and joins its fields from the fourth on,
    // skipping empty ones: a,b,0,X,,Y gives X and Y on two lines. Later lines are not looked at,
    // even if this one holds no text.
    if (fields.size() < 3 || fields[2] != "0") continue;
    for (std::size_t i = 3; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      if (!settings.noticeText.empty()) settings.noticeText += "\r\n";
      settings.noticeText += fields[i];
    }
    break;
  }
  return settings;
}

std::filesystem::path MainProgramFolder() {
  const std::filesystem::path folder = platform::ProgramFolder();
#if defined(_WIN32)
  const char* kMain = "Varnel.exe";
#else
  const char* kMain = "Varnel";
#endif
  std::error_code ec;
  // An empty path tells the callers that the main program is not in this folder.
  return std::filesystem::is_regular_file(folder / kMain, ec) ? folder : std::filesystem::path();
}

void LayerMainProgramSettings() {
  if (const auto folder = MainProgramFolder(); !folder.empty()) platform::LayerUserSettings(folder / "Kankyo.ini");
}

std::string BatchPageLimitNotice(const ReportSettings& settings) {
  std::string settingsFiles = "プログラムのフォルダのKankyo.ini";
  if (const auto user = platform::UserSettingsFolder(); !user.empty()) {
    settingsFiles += "または" + platform::PathToUtf8(user / "Kankyo.ini");
  }
  return "PDFの帳票は出力ページ数が上限（" + std::to_string(settings.pageLimit) +
         "ページ）を超えたため、上限までのページを出力しました。すべての内容は、結果ファイルの拡張子を.csvにして"
         "一括チェックをやり直すか、" + settingsFiles + "の[LIMITPAGE]のMAXを大きくしてPDFを出力し直して確認してください。";
}

std::string PageLimitNotice(const ReportSettings& settings) {
  // The text from ErrMsg.CSV goes before the built-in one.
  if (!settings.noticeText.empty()) return settings.noticeText;
  return "出力ページ数が上限（" + std::to_string(settings.pageLimit) +
         "ページ）を超えたため、上限までのページを出力しました。すべての内容は「ファイル出力」で確認してください。";
}

}  // namespace varnel::report
