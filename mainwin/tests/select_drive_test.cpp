/*
 * Exercises SelectDriveModel without a window: preparing it for a medium, accepting the chosen
 * drive and accepting a browsed index file. The tests set the model's public fields directly and
 * check its state, and message boxes are collected by a MessageCapture instead of being shown. A
 * TempDir stands in for the mount point where an existing folder is wanted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/select_drive.h"
#include "message_capture.h"
#include "temp_dir.h"

namespace varnel::mainwin {
namespace {

using platform::testing::MessageCapture;
using testing::TempDir;

// The optical drive at cd is index 0 and the fixed disk index 1; the tests rely on this order.
std::vector<platform::DriveEntry> TwoDrives(const std::string& cd) {
  return {{cd, "/dev/sr0", "iso9660", platform::DriveKind::Optical}, {"/", "/dev/sda1", "ext4", platform::DriveKind::Fixed}};
}

TEST(SelectDriveShow, FirstAndLaterMedium) {
  SelectDriveModel m;
  m.SetDrives(TwoDrives("/media/cd"));
  m.indexFilePath = "/old/INDEX_C.XML";
  m.PrepareForMedium(0, 0);
  EXPECT_TRUE(m.DriveListEnabled());
  EXPECT_EQ(m.indexFilePath, "");
  EXPECT_EQ(m.Memo(),
            "チェックするメディアのドライブを選択してOKボタンをクリックするか、参照ボタンを使用してINDEXファイルを選択してください。");

  // Index 1 is chosen on purpose: mediaRoot matches drive 0, so the selection must move back. The
  // second argument counts from zero, so 1 gives the text for medium 2.
  m.SelectDrive(1);
  m.mediaRoot = "/media/cd/";
  m.PrepareForMedium(3, 1);
  EXPECT_FALSE(m.DriveListEnabled());
  EXPECT_EQ(m.SelectedDrive(), 0);  // fixed to the first medium's drive
  EXPECT_EQ(m.Memo(), "2枚目のメディアをドライブに挿入してOKボタンをクリックするか、"
                      "参照ボタンを使用してINDEXファイルを選択してください。");

  m.mode = SelectDriveMode::Other;
  m.SetMemo("caller's text");
  m.PrepareForMedium(3, 1);
  EXPECT_FALSE(m.DriveListEnabled());
  EXPECT_EQ(m.Memo(), "caller's text");
}

TEST(SelectDriveOk, ReadyDriveSetsTheRootElseStays) {
  TempDir dir;
  const std::string cd = dir.path().string();
  SelectDriveModel m;
  m.SetDrives(TwoDrives(cd));
  MessageCapture messages;
  EXPECT_FALSE(m.AcceptChoice({}));  // nothing mounted now
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ドライブに装着されていません。"});
  // The same choice passes once the mount list holds the drive's device, and the root gains a
  // closing slash.
  EXPECT_TRUE(m.AcceptChoice({{"/dev/sr0", cd, "iso9660"}}));
  EXPECT_EQ(m.mediaRoot, cd + "/");
  SelectDriveModel none;
  EXPECT_FALSE(none.AcceptChoice({}));
  EXPECT_EQ(messages.boxes.back().text, "ドライブタイプが判断できません。");
}

TEST(SelectDriveBrowse, NetworkFormRefused) {
  struct Case {
    const char* path;
    bool accepted;
    const char* root;
  };
  // Two leading slashes or backslashes mark a network path; a double slash further in does not.
  // The root is the path up to and including its last separator, as given.
  const Case cases[] = {{"/media/cd/INDEX_C.XML", true, "/media/cd/"},
                        {"/home/u/job//INDEX_D.XML", true, "/home/u/job//"},
                        {"//server/share/INDEX_C.XML", false, ""},
                        {"\\\\server\\share\\INDEX_C.XML", false, ""},
                        {"D:\\JOB\\index_c.xml", true, "D:\\JOB\\"}};
  for (const Case& c : cases) {
    SelectDriveModel m;
    MessageCapture messages;
    EXPECT_EQ(m.FileChosen(c.path), c.accepted) << c.path;
    EXPECT_EQ(m.mediaRoot, c.root) << c.path;
    if (c.accepted) {
      EXPECT_EQ(m.indexFilePath, c.path);
      EXPECT_TRUE(messages.boxes.empty());
    } else {
      // ASSERT stops here on a wrong count, before boxes[0] is read.
      ASSERT_EQ(messages.boxes.size(), 1u);
      EXPECT_EQ(messages.boxes[0].text, "ネットワーク上のファイルを参照することはできません。");
      EXPECT_EQ(messages.boxes[0].icon, platform::BoxIcon::Error);
    }
  }
}

TEST(SelectDriveBrowse, IndexNamesInAnyCase) {
  for (const char* n : {"INDEX_C.XML", "index_d.xml", "Index_C.Xml"}) EXPECT_TRUE(IsIndexFileName(n)) << n;
  for (const char* n : {"INDEX_E.XML", "INDEX_C.XML.bak", "XINDEX_C.XML", ""}) EXPECT_FALSE(IsIndexFileName(n)) << n;
  EXPECT_EQ(IndexFilePatterns(),
            (std::vector<std::string>{"[Ii][Nn][Dd][Ee][Xx]_[Dd].[Xx][Mm][Ll]", "[Ii][Nn][Dd][Ee][Xx]_[Cc].[Xx][Mm][Ll]"}));
}

}  // namespace
}  // namespace varnel::mainwin
