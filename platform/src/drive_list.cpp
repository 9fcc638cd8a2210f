/*
 * Turns the system's mount table into a sorted list of drives and later tells whether a chosen one
 * can be used. Mount lines are parsed into entries, filtered and classified by file system type
 * and by what sysfs says of the underlying disk; removable drives with nothing mounted are added
 * from sysfs. An entry without a mount point stands for such an empty drive. Probing takes a fresh
 * mount table, because the list may be out of date by then.
 */
#include "platform/drive_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace varnel::platform {

namespace fs = std::filesystem;

namespace {

// Undoes the octal escapes of the mount table: "\040" becomes 0*64 + 4*8 + 0 = 32, a space. The
// first digit may be at most 3, so the value stays within a byte (\377 = 255). A backslash without
// three such digits is kept as it is.
std::string DecodeMountField(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

// Reads to the end of the stream rather than by file size, since files under /proc report size 0.
// A file that cannot be opened gives the same empty text as an empty one.
std::string ReadSmallFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool IsNetworkFileSystem(std::string_view fsType) {
  static const std::set<std::string_view> kNetwork = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "afs", "ceph",
                                                      "glusterfs", "9p", "fuse.sshfs", "davfs", "fuse.davfs2"};
  return kNetwork.count(fsType) != 0;
}

// "/dev/sdb1" -> "sdb1"; other sources give "".
std::string BlockName(std::string_view device) {
  constexpr std::string_view kDev = "/dev/";
  if (!device.starts_with(kDev)) return {};
  std::string name(device.substr(kDev.size()));
  if (name.find('/') != std::string::npos) return {};
  return name;
}

// The whole disk a block device belongs to, found through sysfs ("sdb1" -> "sdb").
std::string DiskOf(const std::string& name, const fs::path& sysRoot) {
  if (name.empty()) return {};
  std::error_code ec;
  if (fs::exists(sysRoot / "block" / name, ec)) return name;
  const fs::path classLink = sysRoot / "class" / "block" / name;
  // Only partitions have this entry. The resolved path of a partition lies inside its disk's
  // directory (".../block/sdb/sdb1"), so the parent's name is the disk.
  if (fs::exists(classLink / "partition", ec)) {
    fs::path target = fs::canonical(classLink, ec);
    if (!ec) return target.parent_path().filename().string();
  }
  return {};
}

// The comparison with "1" relies on ReadSmallFile dropping the newline that ends a sysfs value.
bool IsRemovableDisk(const std::string& disk, const fs::path& sysRoot) {
  return !disk.empty() && ReadSmallFile(sysRoot / "block" / disk / "removable") == "1";
}

bool IsOpticalName(std::string_view disk) { return disk.starts_with("sr"); }

}  // namespace

std::string DriveEntry::DisplayText() const {
  std::string kindText;
  switch (kind) {
    case DriveKind::Optical: kindText = "CD/DVD"; break;
    case DriveKind::Removable: kindText = "リムーバブル"; break;
    case DriveKind::Network: kindText = "ネットワーク"; break;
    case DriveKind::Fixed: kindText = "固定"; break;
  }
  // An empty drive is shown by its device, as "/dev/sr0 [CD/DVD]".
  if (mountPoint.empty()) return device + " [" + kindText + "]";
  return mountPoint + " [" + kindText + "]";
}

std::vector<MountEntry> ParseMounts(std::string_view text) {
  std::vector<MountEntry> out;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, fsType;
    // Fields are split before they are decoded, so an escaped space does not break a mount point
    // in two. Lines with fewer than three fields are skipped, and further fields are ignored.
    if (!(fields >> device >> mountPoint >> fsType)) continue;
    out.push_back({DecodeMountField(device), DecodeMountField(mountPoint), fsType});
  }
  return out;
}

bool IsPseudoFileSystem(std::string_view fsType) {
  static const std::set<std::string_view> kPseudo = {
      "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2", "securityfs", "pstore",
      "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc",
      "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "squashfs", "fuse.gvfsd-fuse", "fuse.portal", "nfsd"};
  return kPseudo.count(fsType) != 0;
}

std::vector<DriveEntry> BuildDriveList(const std::vector<MountEntry>& mounts, const fs::path& sysRoot) {
  std::vector<DriveEntry> media;
  std::vector<DriveEntry> others;
  std::set<std::string> seenPoints;
  std::set<std::string> mountedDisks;
  for (const MountEntry& m : mounts) {
    if (IsPseudoFileSystem(m.fsType) || m.mountPoint.empty()) continue;
    // The first entry for a mount point wins; later ones are dropped.
    if (!seenPoints.insert(m.mountPoint).second) continue;
    DriveEntry e{m.mountPoint, m.device, m.fsType, DriveKind::Fixed};
    const std::string disk = DiskOf(BlockName(m.device), sysRoot);
    // Records the whole disk, so that a mounted "/dev/sdb1" keeps "sdb" from being listed again as
    // empty below.
    if (!disk.empty()) mountedDisks.insert(disk);
    // The order matters: an optical drive is also flagged removable in sysfs, so it must be
    // recognised before that test.
    if (IsNetworkFileSystem(m.fsType)) {
      e.kind = DriveKind::Network;
    } else if (m.fsType == "iso9660" || m.fsType == "udf" || IsOpticalName(disk)) {
      e.kind = DriveKind::Optical;
    } else if (IsRemovableDisk(disk, sysRoot)) {
      e.kind = DriveKind::Removable;
    }
    (e.kind == DriveKind::Optical || e.kind == DriveKind::Removable ? media : others).push_back(std::move(e));
  }
  // Drives of removable media with nothing mounted, so that choosing one can say why.
  std::error_code ec;
  std::vector<DriveEntry> empty;
  // If the directory cannot be read, the loop ends and the mounted drives are still returned.
  for (fs::directory_iterator it(sysRoot / "block", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string disk = it->path().filename().string();
    if (mountedDisks.count(disk) || !IsRemovableDisk(disk, sysRoot)) continue;
    empty.push_back({"", "/dev/" + disk, "", IsOpticalName(disk) ? DriveKind::Optical : DriveKind::Removable});
  }
  auto byPoint = [](const DriveEntry& a, const DriveEntry& b) { return a.mountPoint < b.mountPoint; };
  std::sort(media.begin(), media.end(), byPoint);
  std::sort(others.begin(), others.end(), byPoint);
  std::sort(empty.begin(), empty.end(), [](const DriveEntry& a, const DriveEntry& b) { return a.device < b.device; });
  // Final order: mounted media, empty drives, then fixed and network drives.
  media.insert(media.end(), empty.begin(), empty.end());
  media.insert(media.end(), others.begin(), others.end());
  return media;
}

std::vector<MountEntry> CurrentMounts() {
#if defined(_WIN32)
  std::vector<MountEntry> out;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = std::string(1, letter) + ":\\";
    std::error_code ec;
    // A root gives no block name and "fixed" matches no known type, so BuildDriveList classes
    // these entries as Fixed.
    if (fs::exists(root, ec)) out.push_back({root, root, "fixed"});
  }
  return out;
#else
  return ParseMounts(ReadSmallFile("/proc/self/mounts"));
#endif
}

std::vector<DriveEntry> ListDrives() { return BuildDriveList(CurrentMounts(), "/sys"); }

// resolvedRoot may be null and is written only when the result is Ready. For an empty drive it
// receives the mount point found now, which the entry itself lacks.
DriveStatus ProbeDrive(const DriveEntry* entry, const std::vector<MountEntry>& currentMounts,
                       std::string* resolvedRoot) {
  if (entry == nullptr) return DriveStatus::UnknownType;
  std::error_code ec;
  if (entry->kind == DriveKind::Fixed || entry->kind == DriveKind::Network) {
    if (!fs::is_directory(entry->mountPoint, ec)) return DriveStatus::NoRoot;
    if (resolvedRoot) *resolvedRoot = entry->mountPoint;
    return DriveStatus::Ready;
  }
  // A removable medium counts only while it is mounted now (it may have been ejected
  // since the list was made, or inserted into an empty drive).
  const MountEntry* mount = nullptr;
  for (const MountEntry& m : currentMounts) {
    // The device must match too, so another medium now mounted at the same point is not taken for
    // the listed one.
    const bool samePoint = !entry->mountPoint.empty() && m.mountPoint == entry->mountPoint &&
                           (entry->device.empty() || m.device == entry->device);
    // The drive itself or one of its partitions ("/dev/sdb" -> "/dev/sdb1").
    const bool sameDevice =
        entry->mountPoint.empty() && !entry->device.empty() && m.device.starts_with(entry->device);
    if (samePoint || sameDevice) {
      mount = &m;
      break;
    }
  }
  if (mount == nullptr) return DriveStatus::NotReady;
  if (!fs::is_directory(mount->mountPoint, ec)) {
    if (ec == std::errc::io_error) return DriveStatus::DeviceFailure;
    if (ec && ec != std::errc::no_such_file_or_directory) return DriveStatus::Unreadable;
    return DriveStatus::NoRoot;
  }
  // Opening the directory finds failures that the check above does not, such as a missing read
  // permission.
  fs::directory_iterator probe(mount->mountPoint, ec);
  if (ec == std::errc::io_error) return DriveStatus::DeviceFailure;
  if (ec) return DriveStatus::Unreadable;
  if (resolvedRoot) *resolvedRoot = mount->mountPoint;
  return DriveStatus::Ready;
}

// Ready gives an empty text, as does a value outside the enumeration.
std::string DriveStatusMessage(DriveStatus status) {
  switch (status) {
    case DriveStatus::Ready: return {};
    case DriveStatus::UnknownType: return "ドライブタイプが判断できません。";
    case DriveStatus::NoRoot: return "ルートディレクトリが存在しません。";
    case DriveStatus::NotReady: return "ドライブに装着されていません。";
    case DriveStatus::DeviceFailure: return "フォーマットされていません。";
    case DriveStatus::Unreadable: return "状態を取得できません。";
  }
  return {};
}

}  // namespace varnel::platform
