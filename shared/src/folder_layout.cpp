/*
 * Builds names and paths for a work folder, a scan folder and snapshot files. Apart from
 * KeptInMemory, which consults memory_files, the functions only join their arguments with fixed
 * parts, so code that writes a file and code that reads it meet only if both pass the same
 * arguments.
 */
#include "shared/folder_layout.h"

#include "platform/memory_files.h"
#include "platform/paths.h"
#include "platform/upper_case.h"

namespace varnel::shared {

namespace work {

std::filesystem::path FolderIn(const std::filesystem::path& userTempFolder) {
  return userTempFolder / std::string(kFolderName);
}

bool KeptInMemory(const std::filesystem::path& file) {
  // Only the last path component is compared, exactly and with case, so the folder plays no part
  // in this test.
  const std::string name = file.filename().string();
  // The serial-number lists of the plan, meeting, other-document and register files are
  // written by their checkers for the run's own look-ups only.
  const bool kept = name == kPlanOrgFile || name == kRepOrgFile || name == kRepTitleFile || name == kSirialPlanFile ||
                    name == kSirialMeetFile || name == kSirialOthrsFile || name == kSirialRegisterFile;
  // MayKeep is asked only for the names above, and its refusal is final.
  return kept && platform::memory_files::MayKeep(file);
}

std::string StagedName(std::string_view windowsRel) {
  // The text counterpart of StagedPath: both must put the same staging folder in front.
  return std::string(kStagingFolder) + "\\" + std::string(windowsRel);
}

std::filesystem::path StagedPath(const std::filesystem::path& workFolder, std::string_view windowsRel) {
  return platform::JoinWindowsPath(workFolder / std::string(kStagingFolder), windowsRel);
}

std::string SurvListFile(std::string_view kindCode, std::string_view list) {
  return "Surv_" + std::string(kindCode) + "_" + std::string(list) + "File.BIN";
}

}  // namespace work

namespace scan {

std::filesystem::path FolderIn(const std::filesystem::path& userTempFolder) {
  return userTempFolder / std::string(kFolderName);
}

std::filesystem::path CopyPath(const std::filesystem::path& scanFolder, std::string_view windowsRel) {
  // Only the relative part is upper-cased; scanFolder keeps its case.
  return platform::JoinWindowsPath(scanFolder, platform::AsciiUpperCase(windowsRel));
}

}  // namespace scan

namespace snapshot {

std::string CaptionFileName(std::string_view form) { return std::string(form) + ".tsv"; }

std::string GridFileName(std::string_view form, std::string_view grid) {
  // An empty grid gives "F..tsv" for form "F", still distinct from the caption file "F.tsv".
  return std::string(form) + "." + std::string(grid) + ".tsv";
}

}  // namespace snapshot

}  // namespace varnel::shared
