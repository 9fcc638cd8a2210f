#pragma once
// The media the medium dialog offers. On Linux these are the mount points of removable
// and optical media (and their drives while empty), then the other mounted file systems.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace varnel::platform {

enum class DriveKind { Removable, Optical, Fixed, Network };

struct MountEntry {
  std::string device;
  std::string mountPoint;
  std::string fsType;
};

struct VARNEL_PLATFORM_API DriveEntry {
  std::string mountPoint;  // empty for a drive without a mounted medium
  std::string device;      // "/dev/sr0", or the mount source
  std::string fsType;
  DriveKind kind = DriveKind::Fixed;
  std::string DisplayText() const;
};

// Lines of /proc/self/mounts ("\040" and the like decoded).
VARNEL_PLATFORM_API std::vector<MountEntry> ParseMounts(std::string_view text);
// File systems that hold no user data (proc, sysfs, tmpfs, cgroup ...).
VARNEL_PLATFORM_API bool IsPseudoFileSystem(std::string_view fsType);

// Builds the list from a mount table and a sysfs tree (removable flags, device sizes).
VARNEL_PLATFORM_API std::vector<DriveEntry> BuildDriveList(const std::vector<MountEntry>& mounts, const std::filesystem::path& sysRoot);
// The list of this system.
VARNEL_PLATFORM_API std::vector<DriveEntry> ListDrives();
// The current mount table of this system.
VARNEL_PLATFORM_API std::vector<MountEntry> CurrentMounts();

enum class DriveStatus {
  Ready,
  UnknownType,    // "ドライブタイプが判断できません。"
  NoRoot,         // "ルートディレクトリが存在しません。"
  NotReady,       // not mounted or empty: "ドライブに装着されていません。"
  DeviceFailure,  // I/O error reading the root: "フォーマットされていません。"
  Unreadable,     // "状態を取得できません。"
};

// The state of a chosen entry now. For removable and optical media the medium must be
// mounted and its root readable; other file systems need only their root folder.
// resolvedRoot receives the current mount point of a ready entry.
VARNEL_PLATFORM_API DriveStatus ProbeDrive(const DriveEntry* entry, const std::vector<MountEntry>& currentMounts,
                       std::string* resolvedRoot);
// The message for a status other than Ready.
VARNEL_PLATFORM_API std::string DriveStatusMessage(DriveStatus status);

}  // namespace varnel::platform
