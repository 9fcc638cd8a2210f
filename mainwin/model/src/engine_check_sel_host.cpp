#include "mainwin/engine_check_sel_host.h"

#include <filesystem>
#include <system_error>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/staging.h"
#include "platform/paths.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

std::string EngineCheckSelHost::IndexName() const { return "INDEX_" + engine_.state.CheckKind + ".XML"; }

void EngineCheckSelHost::RefreshManagementCopy(bool patchRegister) {
  const fs::path work = engine_.WorkPath(IndexName());
  std::error_code ec;
  if (fs::exists(work, ec)) engine::ForceDeleteFile(work);
  // The medium comes from Windows: its file may be spelt in any letter case here.
  fs::path source = engine_.MediaPath(IndexName());
  if (!fs::exists(source, ec)) {
    if (auto found = platform::FindPathNoCase(fs::path(engine_.state.MediaRoot), IndexName())) source = *found;
  }
  fs::copy_file(source, work, fs::copy_options::overwrite_existing, ec);  // a failed copy is not reported here
  if (patchRegister) engine::PatchRegisterOrgFolderInfo(engine_);
}

std::string EngineCheckSelHost::ManagementTagValue(std::string_view tag) {
  std::string value;
  engine::GetXmlTagValue(std::string(tag), engine_.WorkPath(IndexName()), value);
  return value;
}

std::string EngineCheckSelHost::IndexEditionByDtdVersion() {
  return engine::GetEditionByDtdVersion(engine_, "INDEX_C.XML");
}

void EngineCheckSelHost::ShowCheckSelDialog() {
  if (showDialog_) showDialog_();
}

void EngineCheckSelHost::RegisterManagementEditionAnew() {
  const fs::path record = engine_.WorkPath(shared::work::kVersionKanri);
  std::error_code ec;
  if (fs::exists(record, ec)) engine::ForceDeleteFile(record);
  engine::RegisterXmlEdition(engine_, std::to_string(engine_.state.MediaNo), IndexName());
}

CheckSelRun MakeCheckSelRun(const engine::Engine& engine, bool registMode, const std::string& autoMode) {
  CheckSelRun run;
  run.kind = engine.state.CheckKind == "D" ? 'D' : 'C';
  run.batchMode = engine.state.BatchMode;
  run.registMode = registMode;
  run.batchCheckSel = engine.state.BatchCheckSel;
  run.autoMode = autoMode;
  run.kankyoIni = engine.programFolder / "Kankyo.ini";
  return run;
}

}  // namespace varnel::mainwin
