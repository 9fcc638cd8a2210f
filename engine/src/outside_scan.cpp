#include "engine/outside_scan.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/cp932.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "platform/splitters.h"
#include "platform/temp_folder.h"
#include "platform/xml.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

namespace {

std::filesystem::path MorvathProgram(const Engine& engine) {
#if defined(_WIN32)
  return engine.programFolder / "Morvath.exe";
#else
  return engine.programFolder / "Morvath";
#endif
}

std::string TempFolderText(const Engine& engine) {
  if (!engine.state.TempFolder.empty()) return engine.state.TempFolder;
  try {
    return platform::UserTempFolderText();
  } catch (...) {
    return {};
  }
}

// The medium folder as an argument: without its trailing separator, except for a root,
// which keeps it ("E:" alone would mean the current folder of drive E).
std::string MediumArgument(const std::string& mediaRoot) {
  std::filesystem::path root(mediaRoot);
  std::string text = root.string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
    const std::string shorter = text.substr(0, text.size() - 1);
    if (!std::filesystem::path(shorter).has_relative_path()) break;
    text = shorter;
  }
  return text;
}

}  // namespace

void CheckCorvPathLength(Engine& engine) {
  // Copy first: a message may stop the run, but never changes the table.
  const auto files = engine.state.media.files;
  for (const auto& entry : files) {
    const auto slash = entry.Name.find('/');
    const std::string first = entry.Name.substr(0, slash);
    if (first != "CORV" && first != "BIMCIM") continue;
    if (platform::Cp932Length(entry.Path) >= 256) {
      AddFileStrcFinding(engine, {std::string(ids::kPathTooLong), {entry.Path}});
    }
  }
}

bool RunMorvathCheck(Engine& engine) {
  const std::string temp = TempFolderText(engine);
  const std::filesystem::path log = std::filesystem::path(temp) / kMorvathLogName;
  std::error_code ec;
  std::filesystem::remove(log, ec);

  engine.state.MorvathFailure.clear();
  engine.state.MorvathRefusals.clear();
  ScanCopies::Remove(engine);  // a scan that leaves none must not be staged from an earlier one
  platform::ProcessOptions options;
  options.hidden = false;
  // A medium that keeps the scan busy (a pipe, an endless file) must not hang the run.
  options.timeout = engine.outsideScanTimeLimit;
  const auto result =
      platform::RunProcess(MorvathProgram(engine), {MediumArgument(engine.state.MediaRoot), log.string()}, options);
  if (!result.started || temp.empty()) {
    ReportFailure(engine, "XMLのチェックに失敗しました。処理を中断します。");
    return false;
  }
  if (result.timedOut) {
    std::filesystem::remove(log, ec);
    engine.state.MorvathFailure = "XMLのチェックが制限時間(" +
                                  std::to_string(engine.outsideScanTimeLimit.count() / 1000) +
                                  "秒)内に終わりませんでした。処理を中断します。";
    ReportFailure(engine, engine.state.MorvathFailure);
    return false;
  }
  if (!std::filesystem::exists(log, ec)) {
    ReportFailure(engine, "Tolvane.logの作成に失敗しました。処理を中断します。");
    return false;
  }
  bool passed = false;
  if (auto lines = platform::ReadCp932Lines(log); lines && !lines->empty()) {
    passed = lines->front() == "1";
    // The lines after the mark name each refused file and why: "<file> TAB <why>".
    for (std::size_t i = 1; !passed && i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      const auto tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) continue;
      engine.state.MorvathRefusals.push_back(line.substr(0, tab) + ":" + line.substr(tab + 1));
    }
  }
  std::filesystem::remove(log, ec);
  return passed;
}

std::string MorvathRefusalReason(const Engine& engine) {
  return "XMLあるいはDTDが不正です。または、XMLに対応するDTDが存在しないものがあります。" +
         FindingsInReason(engine.state.MorvathRefusals);
}

std::string FindingsInReason(const std::vector<std::string>& findings) {
  std::string text;
  for (std::size_t i = 0; i < findings.size() && i < kShownInReason; ++i) text += " " + findings[i];
  if (findings.size() > kShownInReason) {
    text += " ほか" + std::to_string(findings.size() - kShownInReason) + "件（全" + std::to_string(findings.size()) +
            "件）";
  }
  return text;
}

void RewordDtdNotFound(Engine& engine) {
  GridModel& grid = engine.grids[kGridXmlStructure];
  std::optional<std::string> text;
  for (std::size_t row = 1; row < grid.RowCount(); ++row) {
    if (grid.Cell(row, 2).find(platform::kObjectNotFound) == std::string::npos) continue;
    if (!text) text = FindingMessage(engine, {std::string(ids::kDtdCombination), {}});
    if (!text) break;
    grid.SetCell(row, 2, MarkedText(engine.Findings(), ids::kDtdCombination, *text));
    grid.SetId(row, std::string(ids::kDtdCombination));
  }
  engine.Ui().RefreshGrid(kGridXmlStructure);
}

void GetCimGuideText(const Engine& engine, std::string& text) {
  text = engine.options.IsChecked(CheckOption::BimCimWorks) ? engine.state.CimGuideText : std::string();
}

void GetCorvBasisText(const Engine& engine, std::string& text) {
  text = engine.options.IsChecked(CheckOption::CorvWorks) ? engine.state.CorvBasisText : std::string();
}

int CountSubstring(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  int count = 0;
  for (auto pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos + pattern.size())) {
    ++count;
  }
  return count;
}

}  // namespace varnel::engine
