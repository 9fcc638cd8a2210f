#include "engine/folder_structure.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/compatibility.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/hooks.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kChecking = "チェック中";
constexpr const char* kLoading = "フォルダ構成情報の取得中";

enum class FolderWalk { Flat, FlatWithSize, Full, Drawing };

using platform::EndsWithSeparator;

// MediaRoot as text, ending with a separator.
std::string RootText(const Engine& engine) {
  std::string root = engine.state.MediaRoot;
  if (!root.empty() && !EndsWithSeparator(root)) root += '\\';
  return root;
}

std::string Utf8Name(const fs::path& component) {
  const std::u8string name = component.u8string();
  return std::string(name.begin(), name.end());
}

std::size_t ComponentCount(const std::string& windowsRel) {
  std::size_t count = 0;
  bool inName = false;
  for (char c : windowsRel) {
    const bool separator = c == '\\' || c == '/';
    if (!separator && !inName) ++count;
    inName = !separator;
  }
  return count;
}

struct StandardFolder {
  fs::path native;
  std::string text;  // RootText + the folder's path as on the medium + "\"
};

// A standard folder of the medium, found without regard to case; only a real directory.
std::optional<StandardFolder> FindStandardFolder(const Engine& engine, const std::string& windowsRel) {
  if (engine.state.MediaRoot.empty()) return std::nullopt;
  const auto found = FindOnMedium(engine.state, windowsRel);
  std::error_code ec;
  if (!found || !fs::is_directory(fs::symlink_status(*found, ec))) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& component : *found) names.push_back(Utf8Name(component));
  const std::size_t count = ComponentCount(windowsRel);
  if (names.size() < count) return std::nullopt;
  std::string text = RootText(engine);
  for (std::size_t i = names.size() - count; i < names.size(); ++i) text += names[i] + "\\";
  return StandardFolder{*found, text};
}

std::string MediumText(const Engine& engine) { return std::to_string(engine.state.MediaNo); }

fs::path ChildNative(const fs::path& folder, const std::string& utf8Name) {
  return folder / fs::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// "<n*" of a list item, appended in place (a list grows with the medium).
void AppendItemHead(std::string& out, std::string_view mediumNo) {
  out += '<';
  out += mediumNo;
  out += '*';
}

void FlatWalk(const Engine& engine, const StandardFolder& folder, bool withSize, std::string& out) {
  const std::string n = MediumText(engine);
  const fs::path root(engine.state.MediaRoot);
  std::vector<platform::DirEntry> own;
  const auto fields = withSize ? platform::DirFields::TypesAndSizes : platform::DirFields::TypesOnly;
  for (const platform::DirEntry& entry :
       platform::ListedEntries(&engine.state.mediumListing, folder.native, own, fields)) {
    if (!IsWindowsUsableName(entry.name)) continue;
    const MediumEntry kind = ClassifyMediumEntry(root, folder.native, entry);
    if (kind.use == EntryUse::LeaveOut) continue;
    AppendItemHead(out, n);
    out += platform::AnsiUpperCase(entry.name);
    if (withSize) {
      out += '*';
      out += std::to_string(GetListedFileSize(kind));
    }
    out += '>';
  }
}

void TreeWalk(const Engine& engine, const StandardFolder& folder, bool drawing, std::string& out) {
  std::vector<std::string> paths;
  const fs::path root(engine.state.MediaRoot);
  if (drawing) {
    ListDrawingEntries(folder.text, paths, {}, root, &engine.state.mediumListing);
  } else {
    ListEntriesRecursive(folder.text, paths, {}, root, &engine.state.mediumListing);
  }
  const std::string n = MediumText(engine);
  const std::size_t cut = folder.text.size();
  for (std::string& path : paths) {
    if (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.size() <= cut) continue;
    AppendItemHead(out, n);
    out.append(path, cut);
    out += '>';
  }
}

// One folder of the table: the progress line, then the walk into its list entry.
void LoadFolder(Engine& engine, const std::string& windowsRel, const std::string& label, FolderWalk walk,
                FolderList entry) {
  engine.Ui().SetProgressText(kChecking, kLoading, label);
  platform::ProcessMessages();
  const auto folder = FindStandardFolder(engine, windowsRel);
  if (!folder) return;  // missing, unreadable or not a real folder: nothing to list
  std::string& out = engine.state.media.folderLists[entry];
  switch (walk) {
    case FolderWalk::Flat:
      FlatWalk(engine, *folder, false, out);
      break;
    case FolderWalk::FlatWithSize:
      FlatWalk(engine, *folder, true, out);
      break;
    case FolderWalk::Full:
      TreeWalk(engine, *folder, false, out);
      break;
    case FolderWalk::Drawing:
      TreeWalk(engine, *folder, true, out);
      break;
  }
}

void LoadBoringFolders(Engine& engine) {
  LoadFolder(engine, "BORING\\DATA", "BORING\\DATA", FolderWalk::Flat, kListBoringData);
  LoadFolder(engine, "BORING\\LOG", "BORING\\LOG", FolderWalk::Flat, kListBoringLog);
  LoadFolder(engine, "BORING\\DRA", "BORING\\DRA", FolderWalk::Flat, kListBoringDra);
  LoadFolder(engine, "BORING\\PIC", "BORING\\PIC", FolderWalk::Flat, kListBoringPic);
  LoadFolder(engine, "BORING\\TEST", "BORING\\TEST", FolderWalk::Full, kListBoringTest);
  LoadFolder(engine, "BORING\\OTHRS", "BORING\\OTHRS", FolderWalk::Flat, kListBoringOthrs);
}

void LoadConstructionFolders(Engine& engine, bool oldIndex) {
  const FolderWalk drawing = oldIndex ? FolderWalk::FlatWithSize : FolderWalk::Drawing;
  if (IsCheckTarget(engine, "DRAWINGS\\DRAWINGS.XML")) {
    LoadFolder(engine, "DRAWINGS", "DRAWINGS\\", drawing, kListDrawingS);
  }
  if (IsCheckTarget(engine, "DRAWINGF\\DRAWINGF.XML")) {
    LoadFolder(engine, "DRAWINGF", "DRAWINGF\\", drawing, kListDrawingF);
  }
  if (IsCheckTarget(engine, "MEET\\MEET.XML")) LoadFolder(engine, "MEET\\ORG", "MEET\\ORG\\", FolderWalk::Flat, kListMeetOrg);
  if (IsCheckTarget(engine, "PLAN\\PLAN.XML")) LoadFolder(engine, "PLAN\\ORG", "PLAN\\ORG\\", FolderWalk::Flat, kListPlanOrg);
  if (IsCheckTarget(engine, "BORING\\BORING.XML") && !oldIndex) LoadBoringFolders(engine);
  if (IsCheckTarget(engine, "OTHRS\\OTHRS.XML")) {
    if (oldIndex) {
      LoadFolder(engine, "OTHRS\\ORG", "OTHRS\\ORG\\", FolderWalk::Flat, kListOthrsOrg);
    } else {
      LoadFolder(engine, "OTHRS", "OTHRS\\", FolderWalk::Full, kListOthrsOrg);
    }
  }
  if (IsCheckTarget(engine, "REGISTER\\REGISTER.XML")) {
    LoadFolder(engine, "REGISTER", "REGISTER\\", FolderWalk::Full, kListRegister);
  }
}

void LoadDesignFolders(Engine& engine, bool oldIndex) {
  if (IsCheckTarget(engine, "REPORT\\REPORT.XML")) {
    LoadFolder(engine, "REPORT", "REPORT\\", FolderWalk::FlatWithSize, kListReport);
    LoadFolder(engine, "REPORT\\ORG", "REPORT\\ORG\\", FolderWalk::Flat, kListReportOrg);
  }
  if (IsCheckTarget(engine, "OPENREP\\OPENREP.XML")) {
    LoadFolder(engine, "OPENREP", "OPENREP\\", FolderWalk::FlatWithSize, kListOpenRep);
  }
  if (IsCheckTarget(engine, "REGISTER\\REGISTER.XML")) {
    LoadFolder(engine, "REGISTER", "REGISTER\\", FolderWalk::Full, kListRegister);
  }
  if (IsCheckTarget(engine, "DRAWING\\DRAWING.XML")) {
    LoadFolder(engine, "DRAWING", "DRAWING\\", oldIndex ? FolderWalk::FlatWithSize : FolderWalk::Drawing,
               kListDrawing);
  }
  if (IsCheckTarget(engine, "BORING\\BORING.XML")) LoadBoringFolders(engine);
  if (IsCheckTarget(engine, "SURVEY\\SURVEY.XML")) LoadFolder(engine, "SURVEY", "SURVEY\\", FolderWalk::Full, kListSurvey);
}

// Entry 20: every folder and every XML and DTD file, relative to the medium root.
void LoadWholeMedium(Engine& engine) {
  const std::string root = RootText(engine);
  if (root.empty()) return;
  std::vector<std::string> paths;
  ListFilesRecursive(root, paths, {}, fs::path(engine.state.MediaRoot), &engine.state.mediumListing);
  std::string& items = engine.state.media.folderLists[kListWholeMedium];
  for (const std::string& path : paths) {
    if (path.size() <= root.size()) continue;
    items += '<';
    items.append(path, root.size());
    items += '>';
  }
}

// What every entry of one medium's tree shares: its number and the root as the paths begin.
struct TreeRoot {
  fs::path native;
  std::string mediumNo;
  std::string upperRoot;  // FullPathText's root with its separator, upper-cased
  bool slashes = false;   // the paths below it take "/"
};

TreeRoot TreeRootOf(const Engine& engine) {
  TreeRoot root{fs::path(engine.state.MediaRoot), MediumText(engine), {}, false};
  root.upperRoot = platform::AsciiUpperCase(platform::FullPathText(engine.state.MediaRoot, ""));
  root.slashes = platform::FullPathText(engine.state.MediaRoot, "A\\B").ends_with("A/B");
  return root;
}

// The tree's row of an entry: upperName is its path below the root, upper-cased, "/" between
// the names (the name never holds a separator: such an entry is left out before).
TStrcFileFolderTbl TreeEntry(const TreeRoot& root, std::string upperName) {
  std::string path(root.upperRoot.size() + upperName.size(), '\0');
  const auto below = std::copy(root.upperRoot.begin(), root.upperRoot.end(), path.begin());
  if (root.slashes) {
    std::copy(upperName.begin(), upperName.end(), below);
  } else {
    std::replace_copy(upperName.begin(), upperName.end(), below, '/', '\\');
  }
  return {root.mediumNo, std::move(upperName), std::move(path), 0};
}

// Entries a medium of Windows cannot hold, or that would be read from elsewhere: each is
// reported once here, and the folder lists and entry 20 leave it out silently.
std::optional<std::string_view> LeftOutFinding(const platform::DirEntry& entry, const MediumEntry& kind) {
  if (!IsWindowsUsableName(entry.name)) return ids::kUnusableName;
  if (kind.use != EntryUse::LeaveOut) return std::nullopt;
  switch (kind.kind) {
    case platform::MediumFileKind::NotRegular: return ids::kNotRegularEntry;
    case platform::MediumFileKind::Outside: return ids::kLinkOutside;
    default: return std::nullopt;  // a dangling link: no file at all
  }
}

// rel: the folder's path below the root as on the medium ("\" between names, empty at the root);
// upper: the same upper-cased with "/", as the tree's names read.
void MediaTreeWalk(Engine& engine, const TreeRoot& root, const fs::path& native, const std::string& rel,
                   const std::string& upper, MediaTree& found) {
  std::vector<platform::DirEntry> own;
  for (const platform::DirEntry& entry :
       platform::ListedEntries(&engine.state.mediumListing, native, own, platform::DirFields::TypesOnly)) {
    const MediumEntry kind = ClassifyMediumEntry(root.native, native, entry);
    if (const auto id = LeftOutFinding(entry, kind)) {
      // Named as the other structure findings name an entry: medium number and path on it.
      const std::string child = rel.empty() ? entry.name : rel + "\\" + entry.name;
      AddFileStrcFinding(engine, {std::string(*id), {root.mediumNo, child}});
      continue;
    }
    if (kind.use == EntryUse::LeaveOut) continue;
    // upper + "/" + the name upper-cased, written into place.
    const std::size_t head = upper.empty() ? 0 : upper.size() + 1;
    std::string childUpper(head + entry.name.size(), '/');
    std::copy(upper.begin(), upper.end(), childUpper.begin());
    std::copy(entry.name.begin(), entry.name.end(), childUpper.begin() + static_cast<std::ptrdiff_t>(head));
    platform::AsciiUpperCaseInPlace(childUpper.data() + head, entry.name.size());
    if (kind.use == EntryUse::Folder) {
      found.folders.push_back(TreeEntry(root, childUpper));
      const std::string child = rel.empty() ? entry.name : rel + "\\" + entry.name;
      MediaTreeWalk(engine, root, ChildNative(native, entry.name), child, childUpper, found);
    } else {
      found.files.push_back(TreeEntry(root, std::move(childUpper)));
    }
  }
}

}  // namespace

void LoadFolderStructure(Engine& engine) {
  engine.Ui().SetProgressText(kChecking, kLoading, "");
  // The medium of this pass is listed afresh; the walks below and the end of the pass share it.
  engine.state.mediumListing.Hold();
  const bool oldIndex = shared::editions::IsOldLayout(ManagementEdition(engine));
  if (engine.state.CheckKind == "C") {
    LoadConstructionFolders(engine, oldIndex);
  } else if (engine.state.CheckKind == "D") {
    LoadDesignFolders(engine, oldIndex);
  }
  if (IsCheckTarget(engine, "PHOTO\\PHOTO.XML")) {
    LoadFolder(engine, "PHOTO\\PIC", "PHOTO\\PIC\\", FolderWalk::Flat, kListPhotoPic);
    LoadFolder(engine, "PHOTO\\DRA", "PHOTO\\DRA\\", FolderWalk::Flat, kListPhotoDra);
  }
  LoadWholeMedium(engine);
}

void AppendMediaTree(Engine& engine) {
  if (engine.state.MediaRoot.empty()) return;
  MediaTree found;
  const TreeRoot root = TreeRootOf(engine);
  MediaTreeWalk(engine, root, root.native, "", "", found);
  MediaTree& tree = engine.state.media;
  tree.folders.insert(tree.folders.end(), std::make_move_iterator(found.folders.begin()),
                      std::make_move_iterator(found.folders.end()));
  tree.files.insert(tree.files.end(), std::make_move_iterator(found.files.begin()),
                    std::make_move_iterator(found.files.end()));
}

}  // namespace varnel::engine
