/*
 * Serves the target selection from the engine's work folder: the management file is copied there
 * from the medium, its tags are read from that copy, and its edition is registered from the same
 * file name. Tag reads therefore depend on the last refresh. When after_ says the work folder was
 * emptied, the second refresh and the new registration do nothing. A small builder also turns the
 * engine state and run context into the plain values the selection works on.
 */
#include "mainwin/engine_check_sel_host.h"

#include <filesystem>
#include <system_error>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/staging.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

std::string EngineCheckSelHost::IndexName() const { return "INDEX_" + engine_.state.CheckKind + ".XML"; }

void EngineCheckSelHost::RefreshManagementCopy(bool patchRegister) {
  // The opening refresh passes true and goes ahead in either state, because the tag reads that
  // follow need the copy.
  if (!patchRegister && after_ == WorkFolderAfter::Emptied) return;
  const fs::path work = engine_.WorkPath(IndexName());
  std::error_code ec;
  // The old copy goes first, so that if the medium yields no file, an earlier one is not read in
  // its place.
  if (fs::exists(work, ec)) engine::ForceDeleteFile(work);
  // The medium comes from Windows: its file may be spelt in any letter case here. Only a
  // regular file inside the medium is copied; a failed copy is not reported here.
  const platform::MediumFile source = engine::MediumFileOf(engine_.state, IndexName());
  if (source.ok())
    platform::CopyMediumFile(fs::path(engine_.state.MediaRoot), source.path, work, &engine_.state.mediumListing);
  if (patchRegister) engine::PatchRegisterOrgFolderInfo(engine_);
}

std::string EngineCheckSelHost::ManagementTagValue(std::string_view tag) {
  std::string value;
  engine::GetXmlTagValue(std::string(tag), engine_.WorkPath(IndexName()), value);
  return value;
}

shared::Edition EngineCheckSelHost::IndexEditionByDtdVersion() {
  // The name is fixed because SelectCheckTargets asks for this edition just for kind 'C'.
  return engine::GetEditionByDtdVersion(engine_, "INDEX_C.XML");
}

void EngineCheckSelHost::ShowCheckSelDialog() {
  if (showDialog_) showDialog_();
}

void EngineCheckSelHost::RegisterManagementEditionAnew() {
  if (after_ == WorkFolderAfter::Emptied) return;
  const fs::path record = engine_.WorkPath(shared::work::kVersionKanri);
  std::error_code ec;
  // Both clearing steps come before the registration, so that they cannot take the new entry with
  // them.
  if (fs::exists(record, ec)) engine::ForceDeleteFile(record);
  engine::ForgetVersionRecords(engine_);
  engine::RegisterXmlEdition(engine_, std::to_string(engine_.state.MediaNo), IndexName());
}

CheckSelRun MakeCheckSelRun(const engine::Engine& engine, const engine::RunContext& run, const std::string& autoMode) {
  CheckSelRun selection;
  // Anything but exactly "D", an empty CheckKind included, is run as 'C'.
  selection.kind = engine.state.CheckKind == "D" ? 'D' : 'C';
  selection.batchMode = run.IsBatch();
  selection.registMode = run.request.registration;
  // Outside batch mode Batch() is not dereferenced, and 0 stands for no preset.
  selection.batchCheckSel = run.IsBatch() ? run.Batch()->checkSel : 0;
  selection.autoMode = autoMode;
  selection.kankyoIni = engine.programFolder / "Kankyo.ini";
  return selection;
}

}  // namespace varnel::mainwin
