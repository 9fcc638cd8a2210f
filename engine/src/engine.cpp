/*
 * Resolves the paths an Engine works with, in the program folder, the work folder and the medium,
 * and reports failures that stop a run. While the run memo is active, lookups in the program
 * folder are remembered, misses included, so a file added there during the run may go unseen. The
 * methods are const yet fill the memo. Failures go to a message box or, in a batch run, to the
 * failure reason file.
 */
#include "engine/engine.h"

#include "engine/failure_reason.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/paths.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

Engine::Engine() : Engine(platform::ProgramFolder(), nullptr) {}

Engine::Engine(std::filesystem::path folder, UserInterface* userInterface)
    : programFolder(std::move(folder)), ui(userInterface) {}

const shared::FindingCatalogue& Engine::Findings() const { return findings ? *findings : shared::Findings(); }

std::filesystem::path Engine::CheckFilePath(const std::string& name) const {
  return programFolder / "CheckFile" / platform::FromWindowsPath(name);
}

std::filesystem::path Engine::WorkPath(std::string_view windowsRel) const {
  return platform::JoinWindowsPath(std::filesystem::path(state.WorkFolder), windowsRel);
}

std::filesystem::path Engine::WorkCdPath(std::string_view windowsRel) const {
  return shared::work::StagedPath(std::filesystem::path(state.WorkFolder), windowsRel);
}

// Finds the file without regard to letter case. The root is part of the memo key, so the same
// relative name under two roots is kept as two answers.
std::optional<std::filesystem::path> Engine::FindProgramFile(const std::filesystem::path& root,
                                                             std::string_view windowsRel) const {
  if (!memo.active) return platform::FindPathNoCase(root, windowsRel);
  auto key = std::make_pair(root, std::string(windowsRel));
  auto known = memo.programFiles.find(key);
  if (known == memo.programFiles.end()) {
    known = memo.programFiles.emplace(std::move(key), platform::FindPathNoCase(root, windowsRel)).first;
  }
  return known->second;
}

std::optional<std::filesystem::path> Engine::ProgramDtd(std::string_view name) const {
  if (memo.active) {
    if (const auto known = memo.programDtds.find(name); known != memo.programDtds.end()) return known->second;
  }
  std::optional<std::filesystem::path> found;
  std::error_code ec;
  if (memo.active) {
    // The folder is looked up once a run; only a real folder is looked into, as a lookup of
    // the whole path would.
    if (!memo.programDtdFolder) {
      auto folder = platform::FindPathNoCase(programFolder, "DtdLib");
      if (folder && !std::filesystem::is_directory(std::filesystem::symlink_status(*folder, ec))) folder.reset();
      memo.programDtdFolder = folder;
    }
    if (*memo.programDtdFolder) found = platform::FindPathNoCase(**memo.programDtdFolder, name);
  } else {
    found = FindProgramFile(programFolder, "DtdLib\\" + std::string(name));
  }
  // An empty DTD counts as missing. When file_size fails it returns a huge value, not 0, so the
  // test of ec is what rejects a file whose size cannot be read.
  if (!found || std::filesystem::file_size(*found, ec) == 0 || ec) found.reset();
  if (memo.active) memo.programDtds.emplace(std::string(name), found);
  return found;
}

// Gives the real path of a file with links resolved, or an empty path when that fails. A link, a
// missing file or a call outside a run is resolved in full; for a plain file only the folder is
// resolved and the name added, which saves a lookup for each further file of that folder.
std::filesystem::path Engine::ProgramFileTarget(const std::filesystem::path& file) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(file, ec);
  // A file that is no link is its folder's real path and its name: the folder, the same for
  // every file of it, is resolved once a run.
  if (!memo.active || ec || fs::is_symlink(own) || !fs::exists(own)) {
    fs::path target = fs::canonical(file, ec);
    return ec ? fs::path() : target;
  }
  const fs::path folder = file.parent_path();
  auto known = memo.programFolderTargets.find(folder);
  if (known == memo.programFolderTargets.end()) {
    fs::path real = fs::canonical(folder, ec);
    known = memo.programFolderTargets.emplace(folder, ec ? fs::path() : real).first;
  }
  return known->second.empty() ? fs::path() : known->second / file.filename();
}

// Tells whether a DTD names no external files, judged by the words SYSTEM and PUBLIC being absent
// from its bytes. The search does not parse, so a word inside a comment also gives false, as does
// a file that cannot be read.
bool Engine::ProgramDtdStandsAlone(const std::filesystem::path& dtd) const {
  if (memo.active) {
    if (const auto known = memo.dtdsStandingAlone.find(dtd); known != memo.dtdsStandingAlone.end()) return known->second;
  }
  const auto bytes = platform::ReadFileBytes(platform::PathToUtf8(dtd));
  const bool alone = bytes && bytes->find("SYSTEM") == std::string::npos && bytes->find("PUBLIC") == std::string::npos;
  if (memo.active) memo.dtdsStandingAlone.emplace(dtd, alone);
  return alone;
}

std::filesystem::path Engine::MediaPath(const std::string& windowsRel) const {
  return platform::JoinWindowsPath(std::filesystem::path(state.MediaRoot), windowsRel);
}

// A batch run has nobody to close a message box, so the text goes to the failure reason instead
// and the icon is dropped.
void ReportFailure(Engine& engine, const std::string& text, platform::BoxIcon icon) {
  if (engine.IsBatch()) {
    WriteFailureReason(engine, text);
    return;
  }
  platform::MessageBoxRequest box;
  box.text = text;
  box.caption = "メッセージ";
  box.icon = icon;
  platform::ShowMessageBox(box);
}

// The user interface is told first, so it learns the reason even when there is no work folder to
// write to and the result is false.
bool WriteFailureReason(Engine& engine, const std::string& reason) {
  engine.Ui().NoteFailureReason(reason);
  if (engine.state.WorkFolder.empty()) return false;
  return WriteFailureReasonFile(engine.WorkPath(shared::work::kFailureReason), reason);
}

// ErrLimit is held as text and goes into the message as it stands. Setting CancelFlag is what asks
// the run to stop; the report alone does not.
void StopAtHardLimit(Engine& engine) {
  ReportFailure(engine, "エラーが" + engine.state.ErrLimit + "件以上発生しました。処理を中断します。",
                platform::BoxIcon::Warning);
  engine.state.CancelFlag = true;
}

void RecordCheckedXml(Engine& engine, const std::string& xmlPath) {
  engine.state.checkedXmls.Record(xmlPath, engine.state.MediaNo);
}

int FindCheckedXmlMedia(const Engine& engine, const std::string& xmlPath) {
  return engine.state.checkedXmls.MediaOf(xmlPath);
}

}  // namespace varnel::engine
