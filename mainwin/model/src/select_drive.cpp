/*
 * Holds the state behind the drive selection: the drive list, the chosen entry, the prompt and the
 * resulting media root. PrepareForMedium sets the stage for a first or a later medium; then either
 * AcceptChoice probes the chosen drive or FileChosen takes the folder of a picked INDEX file. Both
 * end by setting mediaRoot, which the next PrepareForMedium uses to find the same drive again.
 */
#include "mainwin/select_drive.h"

#include <filesystem>

#include "platform/hooks.h"
#include "platform/upper_case.h"

namespace varnel::mainwin {

namespace {

constexpr char kSep = static_cast<char>(std::filesystem::path::preferred_separator);

std::string WithTrailingSeparator(std::string path) {
  // The closing separator makes prefix tests stop at folder borders, so "/media/cd" does not match
  // "/media/cd2/".
  if (path.empty() || (path.back() != '/' && path.back() != kSep)) path.push_back(kSep);
  return path;
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

std::string CaseGlob(std::string_view name) {
  std::string out;
  for (char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      // ASCII letters differ between cases in bit 0x20 alone: 'd' (0x64) gives "[Dd]". Digits, '_'
      // and '.' pass unchanged.
      const char up = static_cast<char>(c & ~0x20), low = static_cast<char>(c | 0x20);
      out += '[';
      out += up;
      out += low;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

SelectDriveModel::SelectDriveModel() = default;

void SelectDriveModel::SetDrives(std::vector<platform::DriveEntry> drives) {
  drives_ = std::move(drives);
  selected_ = drives_.empty() ? -1 : 0;
}

void SelectDriveModel::SelectDrive(int index) {
  // An index outside the list becomes -1, so AcceptChoice never reads past the end of drives_.
  selected_ = index >= 0 && index < static_cast<int>(drives_.size()) ? index : -1;
}

void SelectDriveModel::PrepareForMedium(int mediaCount, int mediaNo) {
  if (mode != SelectDriveMode::Check) {
    driveListEnabled_ = false;
    return;
  }
  if (mediaCount > 0) {
    // A later medium goes into the drive of the first one: the mount point that holds
    // the current root (the longest such), when the list has it.
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < static_cast<int>(drives_.size()); ++i) {
      const std::string point = WithTrailingSeparator(drives_[i].mountPoint);
      // An empty mount point turns into a bare separator above, which would match any root
      // starting with one.
      if (drives_[i].mountPoint.empty()) continue;
      // With root "/media/usb/x/", the points "/media/" (7) and "/media/usb/" (11) both match, and
      // the longer wins.
      if (mediaRoot.starts_with(point) && point.size() > bestLength) {
        best = i;
        bestLength = point.size();
      }
    }
    // Without a match the previous selection stays, though the list is locked either way.
    if (best >= 0) selected_ = best;
    driveListEnabled_ = false;
    // mediaNo is the medium already handled, so the prompt names the next: 1 asks for the 2nd.
    memo_ = std::to_string(mediaNo + 1) + "枚目のメディアをドライブに挿入してOKボタンをクリックするか、" +
            "参照ボタンを使用してINDEXファイルを選択してください。";
  } else {
    // A file picked in an earlier round must not carry over to a first medium.
    indexFilePath.clear();
    driveListEnabled_ = true;
    memo_ = "チェックするメディアのドライブを選択してOKボタンをクリックするか、"
            "参照ボタンを使用してINDEXファイルを選択してください。";
  }
}

bool SelectDriveModel::AcceptChoice(const std::vector<platform::MountEntry>& currentMounts) {
  const platform::DriveEntry* entry = selected_ >= 0 ? &drives_[selected_] : nullptr;
  std::string root;
  const platform::DriveStatus status = platform::ProbeDrive(entry, currentMounts, &root);
  if (status != platform::DriveStatus::Ready) {
    platform::ShowMessage(platform::DriveStatusMessage(status), platform::BoxIcon::None);
    return false;
  }
  // Reached only for a ready drive; after a refusal the old root stays.
  mediaRoot = WithTrailingSeparator(root);
  return true;
}

bool SelectDriveModel::FileChosen(const std::string& path) {
  if (path.empty()) return false;
  if (IsNetworkPath(path)) {
    platform::ShowMessage("ネットワーク上のファイルを参照することはできません。", platform::BoxIcon::Error);
    return false;
  }
  indexFilePath = path;
  std::size_t cut = path.size();
  while (cut > 0 && !IsSep(path[cut - 1])) --cut;
  // Keeps everything up to the last separator: "D:\INDEX_C.XML" is cut at 3 and gives "D:\". A
  // bare file name gives an empty root.
  mediaRoot = path.substr(0, cut);
  return true;
}

// Two leading separators of either sort mark a network path; the size test guards path[1].
bool IsNetworkPath(std::string_view path) { return path.size() >= 2 && IsSep(path[0]) && IsSep(path[1]); }

bool IsIndexFileName(std::string_view fileName) {
  return platform::EqualsAsciiNoCase(fileName, "INDEX_D.XML") || platform::EqualsAsciiNoCase(fileName, "INDEX_C.XML");
}

std::vector<std::string> IndexFilePatterns() { return {CaseGlob("INDEX_D.XML"), CaseGlob("INDEX_C.XML")}; }

}  // namespace varnel::mainwin
