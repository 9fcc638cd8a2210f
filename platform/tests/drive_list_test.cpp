/*
 * Checks the path from a mount table to a drive's status without real drives: mount text becomes
 * entries, entries plus a sysfs tree become a drive list, and one drive is then probed against the
 * current mounts. Both the sysfs tree and the mount folder are built in scratch directories, so
 * results don't depend on the host's disks. Probing takes a fresh mount table, since a disc may
 * have come or gone after the list was built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/drive_list.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

TEST(Mounts, ParsesAndDecodesEscapes) {
  auto mounts = ParseMounts(
      "/dev/sr0 /media/user/MY\\040DISC iso9660 ro,nosuid 0 0\n"
      "proc /proc proc rw 0 0\n"
      "\n"
      "broken-line\n"
      "server:/export /mnt/net nfs4 rw 0 0\n");
  // Five lines give three entries: the blank line and the one without fields are dropped, while
  // proc stays. Octal \040 is 32, a space. The assertion stops the test before mounts[2] could be
  // read out of range.
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0].mountPoint, "/media/user/MY DISC");
  EXPECT_EQ(mounts[0].fsType, "iso9660");
  EXPECT_EQ(mounts[2].device, "server:/export");
  EXPECT_TRUE(IsPseudoFileSystem("proc"));
  EXPECT_TRUE(IsPseudoFileSystem("tmpfs"));
  EXPECT_FALSE(IsPseudoFileSystem("ext4"));
  EXPECT_FALSE(IsPseudoFileSystem("vfat"));
}

// A small sysfs: sr0 and sr1 optical drives, sdb a removable stick with a partition,
// sda a fixed disk.
struct FakeSys {
  ScratchDir dir;
  // Initialised from dir, so it must stay declared after it.
  fs::path root = dir.path() / "sys";
  FakeSys() {
    testing::WriteBytes(dir / "sys/block/sr0/removable", "1\n");
    testing::WriteBytes(dir / "sys/block/sr1/removable", "1\n");
    testing::WriteBytes(dir / "sys/block/sdb/removable", "1\n");
    testing::WriteBytes(dir / "sys/block/sdb/sdb1/partition", "1\n");
    testing::WriteBytes(dir / "sys/block/sda/removable", "0\n");
    testing::WriteBytes(dir / "sys/block/sda/sda1/partition", "1\n");
    fs::create_directories(root / "class" / "block");
    // A relative link target resolves from the link's own folder: two levels up from class/block
    // is root, giving block/sdb/sdb1 inside the scratch tree.
    fs::create_directory_symlink("../../block/sdb/sdb1", root / "class" / "block" / "sdb1");
    fs::create_directory_symlink("../../block/sda/sda1", root / "class" / "block" / "sda1");
  }
};

TEST(DriveList, MediaFirstThenOtherFileSystems) {
  FakeSys sys;
  std::vector<MountEntry> mounts = {{"/dev/sda1", "/", "ext4"},
                                    {"proc", "/proc", "proc"},
                                    {"/dev/sdb1", "/media/usb", "vfat"},
                                    {"/dev/sr0", "/media/cd", "iso9660"},
                                    {"server:/x", "/mnt/net", "nfs"},
                                    {"tmpfs", "/run", "tmpfs"},
                                    {"/dev/sda1", "/", "ext4"}};
  auto drives = BuildDriveList(mounts, sys.root);
  std::vector<std::string> shown;
  for (const auto& d : drives) shown.push_back(d.DisplayText());
  // Seven mounts give five rows: proc and tmpfs are left out, the repeated "/" appears once, and
  // sr1, found only in sysfs, is added under its device name.
  EXPECT_EQ(shown, (std::vector<std::string>{"/media/cd [CD/DVD]", "/media/usb [リムーバブル]", "/dev/sr1 [CD/DVD]",
                                              "/ [固定]", "/mnt/net [ネットワーク]"}));
  EXPECT_EQ(drives[2].mountPoint, "");
}

TEST(DriveProbe, StatusMapsToTheNearestFact) {
  ScratchDir dir;
  const std::string media = (dir.path() / "cd").string();
  fs::create_directories(media);
  const std::vector<MountEntry> now = {{"/dev/sr0", media, "iso9660"}};

  const DriveEntry mountedCd{media, "/dev/sr0", "iso9660", DriveKind::Optical};
  const DriveEntry emptyCd{"", "/dev/sr1", "", DriveKind::Optical};
  const DriveEntry ejected{"/media/gone", "/dev/sdc1", "vfat", DriveKind::Removable};
  const DriveEntry fixedMissing{(dir.path() / "absent").string(), "/dev/sda2", "ext4", DriveKind::Fixed};
  // Not in the mount table, yet ready because its folder exists.
  const DriveEntry network{media, "srv:/x", "nfs", DriveKind::Network};
  // Listed while empty; the probe finds its root through the device name in the current mounts.
  const DriveEntry insertedLater{"", "/dev/sr0", "", DriveKind::Optical};

  struct Case {
    const DriveEntry* entry;
    DriveStatus status;
    const char* message;
  };
  const Case cases[] = {
      {&mountedCd, DriveStatus::Ready, ""},
      {&insertedLater, DriveStatus::Ready, ""},
      {&emptyCd, DriveStatus::NotReady, "ドライブに装着されていません。"},
      {&ejected, DriveStatus::NotReady, "ドライブに装着されていません。"},
      {&fixedMissing, DriveStatus::NoRoot, "ルートディレクトリが存在しません。"},
      {&network, DriveStatus::Ready, ""},
      {nullptr, DriveStatus::UnknownType, "ドライブタイプが判断できません。"},
  };
  for (const Case& c : cases) {
    std::string root;
    EXPECT_EQ(ProbeDrive(c.entry, now, &root), c.status) << (c.entry ? c.entry->device : "none");
    EXPECT_EQ(DriveStatusMessage(c.status), c.message);
    if (c.status == DriveStatus::Ready) {
      EXPECT_EQ(root, media);
    }
  }
  // No case above yields these two statuses, so only their texts are checked.
  EXPECT_EQ(DriveStatusMessage(DriveStatus::DeviceFailure), "フォーマットされていません。");
  EXPECT_EQ(DriveStatusMessage(DriveStatus::Unreadable), "状態を取得できません。");
}

}  // namespace
}  // namespace varnel::platform
