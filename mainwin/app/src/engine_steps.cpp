#include "mainwin/app/engine_steps.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

std::string FailureReasonLine(const std::string& reason) { return "失敗理由,\"" + reason + "\"\r\n"; }

bool WriteFailureReasonFile(const std::string& nativePath, const std::string& reason) {
  return platform::WriteCp932File(nativePath, FailureReasonLine(reason));
}

void EngineSteps::PrepareWorkFolder() {
  engine::EngineState& st = engine_.state;
  try {
    st.TempFolder = platform::UserTempFolderText();
  } catch (const std::runtime_error&) {
    return;  // no safe folder: the template copy of the run set-up then fails with its message
  }
  const fs::path work = fs::path(st.TempFolder) / "TMP_C_CHK";
  std::error_code ec;
  fs::create_directories(work, ec);
  st.WorkFolder = (work / "").string();
}

void EngineSteps::DeleteWorkFolder() {
  const engine::EngineState& st = engine_.state;
  if (st.WorkFolder.empty() || st.TempFolder.empty()) return;
  fs::path work = fs::path(st.WorkFolder);
  if (!work.has_filename()) work = work.parent_path();
  platform::RemoveTreeWithin(fs::path(st.TempFolder), work);
}

std::string EngineSteps::GetIndexKind() {
  const engine::EngineState& st = engine_.state;
  for (const char* kind : {"D", "C"}) {
    const std::string name = std::string("INDEX_") + kind + ".XML";
    const auto found = platform::FindPathNoCase(fs::path(st.MediaRoot), name);
    if (!found || !fs::is_regular_file(*found)) continue;
    if (st.IndexFilePath.empty()) return kind;
    std::error_code ec;
    const fs::path chosen = platform::FromWindowsPath(st.IndexFilePath);
    if (fs::equivalent(chosen, *found, ec)) return kind;
  }
  return {};
}

bool EngineSteps::WriteFailureReason(const std::string& reason) {
  const engine::EngineState& st = engine_.state;
  if (st.WorkFolder.empty()) return false;
  return WriteFailureReasonFile((fs::path(st.WorkFolder) / "ChkErrRes.txt").string(), reason);
}

bool EngineSteps::ExistsOnMedia(const std::string& xml) {
  return platform::FindPathNoCase(fs::path(engine_.state.MediaRoot), xml).has_value();
}

void EngineSteps::GetFileCountMain() { views::GetFileCountMain(fileCounts, engine_); }

void EngineSteps::ClearFileCountTables() { fileCounts.Clear(); }

}  // namespace varnel::mainwin
