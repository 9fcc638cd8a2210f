#pragma once
// The medium dialog (FrmSelectDrive): the user names the medium of a check run by its
// drive (mount point) or by its management file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_list.h"

namespace varnel::mainwin {

enum class SelectDriveMode { Check, Other };

class SelectDriveModel {
 public:
  SelectDriveModel();

  SelectDriveMode mode = SelectDriveMode::Check;

  // The medium chosen: its root (native path ending in a separator) and, after "参照",
  // the management file.
  std::string mediaRoot;
  std::string indexFilePath;

  const std::vector<platform::DriveEntry>& Drives() const { return drives_; }
  void SetDrives(std::vector<platform::DriveEntry> drives);
  int SelectedDrive() const { return selected_; }  // -1 = none
  void SelectDrive(int index);
  bool DriveListEnabled() const { return driveListEnabled_; }
  const std::string& Memo() const { return memo_; }
  // Mode "Other": the caller writes the instruction.
  void SetMemo(std::string text) { memo_ = std::move(text); }

  // On showing; mediaCount and mediaNo are the run's, mediaRoot the current medium.
  void PrepareForMedium(int mediaCount, int mediaNo);
  // "OK": True closes the dialog (mediaRoot set); otherwise the message was shown.
  bool AcceptChoice(const std::vector<platform::MountEntry>& currentMounts);
  // A file chosen through "参照": True closes the dialog.
  bool FileChosen(const std::string& path);

 private:
  std::vector<platform::DriveEntry> drives_;
  int selected_ = -1;
  bool driveListEnabled_ = true;
  std::string memo_;
};

// A path in the network form: two leading separators ("\\server\..." or "//server/...").
bool IsNetworkPath(std::string_view path);
// "INDEX_D.XML" or "INDEX_C.XML" in any letter case.
bool IsIndexFileName(std::string_view fileName);
// Filter text and patterns of the file choice; the patterns match any letter case.
inline constexpr const char* kIndexFilterTitle = "INDEX_D.XML または INDEX_C.XML";
std::vector<std::string> IndexFilePatterns();

}  // namespace varnel::mainwin
