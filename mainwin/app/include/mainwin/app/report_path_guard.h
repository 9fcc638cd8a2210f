#pragma once
// The folders a batch job must never write into: every medium of the job and the program
// folder. The report (and the reason file beside it) is written at the very end, after the
// media were read: a path inside one of them would replace the deliverable being checked.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnel::mainwin {

struct GuardedFolders {
  // Resolved (absolute, links followed): each medium folder that exists now, the program folder.
  std::vector<std::filesystem::path> folders;
  // A pattern with "<>" in its folder also names media that are not there yet: below base,
  // a path that begins with these folders ("/" separators; "<>" any medium number) is
  // inside one.
  std::filesystem::path patternBase;
  std::optional<std::string> patternBelowBase;
};

// The folders of the media that the management-file pattern (absolute; "<>" stands for
// the medium number) names, and the program folder.
GuardedFolders GuardedFoldersOf(const std::string& indexPattern, const std::filesystem::path& programFolder);

// True when path (absolute), its links resolved, is one of the guarded folders or lies in one.
bool IsGuarded(const GuardedFolders& guarded, const std::filesystem::path& path);

// Why the job refuses its report path (shown as given), or "" when it may be written.
std::string ReportPathRefusal(const GuardedFolders& guarded, const std::filesystem::path& reportPath,
                              const std::string& shownPath);

}  // namespace varnel::mainwin
