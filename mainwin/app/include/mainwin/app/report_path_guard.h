#pragma once
// The folders a batch job must never write into: every medium of the job and the program
// folder. The report (and the reason file beside it) is written at the very end, after the
// media were read: a path inside one of them would replace the deliverable being checked.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/regular_file.h"

namespace varnel::mainwin {

struct GuardedFolders {
  // Resolved (absolute, links followed): each medium folder that exists now (every number of
  // a pattern, gaps passed over), the program folder.
  std::vector<std::filesystem::path> folders;
  // A pattern with "<>" in its folder also names media that are not there yet: below base,
  // a path that begins with these folders ("/" separators; "<>" any medium number) is
  // inside one.
  std::filesystem::path patternBase;
  std::optional<std::string> patternBelowBase;
};

// The folders of the media that the management-file pattern (absolute; "<>" stands for
// the medium number) names, and the program folder. A pattern that names a folder names that
// medium; the folder of a single management file that is not there is a medium only when it
// holds one.
GuardedFolders GuardedFoldersOf(const std::string& indexPattern, const std::filesystem::path& programFolder);
// The identities of the guarded folders there are now, for a folder held open to be judged
// by wherever it lies.
std::vector<platform::FileIdentity> IdentitiesOf(const GuardedFolders& guarded);

// True when path (absolute), its links resolved, is one of the guarded folders or lies in one.
bool IsGuarded(const GuardedFolders& guarded, const std::filesystem::path& path);

// Why the job refuses its report path (shown as given), or "" when it may be written.
std::string ReportPathRefusal(const GuardedFolders& guarded, const std::filesystem::path& reportPath,
                              const std::string& shownPath);
// The refusal itself, for a report path found inside a guarded folder.
std::string GuardedReportText(const std::string& shownPath);

}  // namespace varnel::mainwin
