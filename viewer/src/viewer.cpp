/*
 * Drives the viewer: it reacts to what the user picks on the screen, keeps the name tree and the
 * explorer tree, and decides how a document is shown. A medium is taken on by finding its index
 * file, loading the choice lists and then building both trees, which depend on those lists.
 * Selections and activations from either tree meet in ShowDocument, which shows XML and text in
 * the page and hands other files to the desktop only when activated. state_ carries the root and
 * the current document's folder between these steps, so the folder has to be set before a page is
 * made. shown_, shownSource_ and links_ describe the page on display and are used to avoid making
 * or drawing it again and to check its links.
 */
#include "viewer/viewer.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/temp_folder.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "viewer/file_identity.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/name_tree_build.h"
#include "viewer/open_policy.h"
#include "viewer/start_up.h"
#include "viewer/text_decoding.h"
#include "viewer/xml_display.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

std::string PathText(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// Fields are counted from 1, so Field(fields, 2) is fields[1]; n must not be 0. A row that is too
// short gives an empty string.
std::string Field(const std::vector<std::string>& fields, std::size_t n) {
  return n <= fields.size() ? fields[n - 1] : std::string();
}

// The folder of a path: up to, not including, its last separator; the bare root stays.
std::string FolderOf(const std::string& path) {
  const auto sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return {};
  return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

// Clears a flag however the scope is left.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Sets false rather than the earlier value, so two scopes on the same flag must not nest.
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Hands the page being written to the screen as the file takes it, unless the browser shows a
// page of that name now: that one is made whole first and drawn only where it differs (a page
// made again of the same bytes stays as it stands). A page not ended whole is ended failed.
class ScreenFeed : public PageWatcher {
 public:
  ScreenFeed(ViewerScreen& screen, fs::path shown) : screen_(screen), shown_(std::move(shown)) {}
  ~ScreenFeed() override {
    if (drawing_) screen_.EndPage(false);
  }
  ScreenFeed(const ScreenFeed&) = delete;
  ScreenFeed& operator=(const ScreenFeed&) = delete;

  // The name is compared first, so BeginPage is not called for the page now shown. If the screen
  // declines, the bytes are ignored, Finish returns false and ShowPage draws the finished page
  // instead.
  void Begin(const fs::path& page) override { drawing_ = page != shown_ && screen_.BeginPage(page); }
  void Bytes(std::string_view bytes) override {
    if (drawing_) screen_.FeedPage(bytes);
  }
  // The page stands whole; true when the screen drew it as it was written.
  bool Finish() {
    if (!drawing_) return false;
    // Cleared so that the destructor does not end the page a second time as failed.
    drawing_ = false;
    screen_.EndPage(true);
    return true;
  }

 private:
  ViewerScreen& screen_;
  const fs::path shown_;
  bool drawing_ = false;
};

// What a page of the browser is made with.
DisplayRequest RequestOf(const fs::path& programFolder, const ChoiceLists& lists, const ViewerState& state) {
  // Taken from the state as it stands at the call, so strXmlFolder must already name the
  // document's folder.
  return {programFolder,      lists.listKind,    lists.lstXMLList,
          state.strXmlFolder, state.strRootPath, platform::UserTempSubFolder("Quillmar")};
}

// A management file of the medium's kind: its name is listed in the management-file table.
bool IsManagementFile(const ChoiceLists& lists, const std::string& path) {
  const std::string name = platform::AsciiUpperCase(platform::AnyFileNamePart(path));
  for (const std::string& row : lists.lstXMLList) {
    const auto fields = TableFields(row);
    // Only the path's name is put in upper case; the second field of the row has to be so already
    // to match.
    if (fields.size() >= 2 && fields[1] == name) return true;
  }
  return false;
}

}  // namespace

Viewer::Viewer(ViewerScreen& screen, fs::path programFolder, std::string rootPath, std::string family)
    : screen_(screen), programFolder_(std::move(programFolder)), switchCaption_(kExplorerCaption) {
  state_.strRootPath = std::move(rootPath);
  state_.strFamily = std::move(family);
}

void Viewer::FirstActivate() {
  // Later activations of the window must not load the medium again.
  if (!state_.blnFirstActivate) return;
  state_.blnFirstActivate = false;
  screen_.HideMediumFields();
  if (state_.strRootPath.empty()) {
    screen_.ShowMediumDialog();
    return;
  }
  state_.strTreeRootPath = state_.strRootPath;
  const IndexLookup lookup = ExistsIndex(WithTrailingSeparator(state_.strRootPath), state_.strFamily);
  if (!lookup.found) {
    ErrorBox(NoIndexMessage(lookup));
    return;
  }
  state_.strIndexFilePath = lookup.indexFilePath;
  ShowMedium();
}

bool Viewer::AcceptDriveRoot(const std::string& root) {
  state_.strTreeRootPath = root;
  const IndexLookup lookup = ExistsIndex(WithTrailingSeparator(root), state_.strFamily);
  if (!lookup.found) {
    ErrorBox(NoIndexMessage(lookup));
    return false;
  }
  state_.strIndexFilePath = lookup.indexFilePath;
  // The root is kept without its trailing separator, while ExistsIndex above needs one because it
  // appends the file name directly.
  state_.strRootPath = StripOneTrailingSeparator(root);
  ShowMedium();
  return true;
}

bool Viewer::AcceptIndexFile(const std::string& file) {
  // Only the folder of the chosen file counts. The index file used is the one ExistsIndex finds
  // there, which may be the family's other name.
  const std::string folder = FolderOf(file);
  state_.strTreeRootPath = folder;
  const IndexLookup lookup = ExistsIndex(WithTrailingSeparator(folder), state_.strFamily);
  if (!lookup.found) {
    ErrorBox(std::string(kNotIndexFileHead) + FamilyOf(state_.strFamily).word + kNotIndexFileTail);
    return false;
  }
  if (IsNetworkPath(folder)) {
    ErrorBox(kNetworkMedium);
    return false;
  }
  state_.strIndexFilePath = lookup.indexFilePath;
  state_.strRootPath = StripOneTrailingSeparator(folder);
  ShowMedium();
  return true;
}

void Viewer::ShowMedium() {
  // The lists come first, since both trees are built from what they hold.
  if (!LoadList()) return;
  {
    // While this is set, ExplorerNodeSelected notes the node but shows nothing, so building the
    // explorer tree does not replace the page. NameNodeSelected does not look at the flag.
    FlagScope loading(state_.blnLoading);
    DspTree("");
    CreateTreeView(state_.strRootPath, "");
  }
  screen_.ShowMediumControls();
}

bool Viewer::LoadList() {
  LoadListInput input{programFolder_, state_.strRootPath, state_.strFamily, state_.strIndexFilePath, lists_.listKind};
  ChoiceLists lists;
  // Qualified, because the member of the same name hides the free function. input is filled before
  // lists_ is replaced, so it still carries the earlier listKind.
  const LoadListOutcome outcome = viewer::LoadList(input, &lists);
  lists_ = std::move(lists);
  screen_.SetFolderChoices(lists_.folderItems);
  screen_.SetXmlChoices(lists_.xmlItems);
  // 0 is the first choice and -1 means there is none. Only a value above 0 counts as a chosen
  // folder elsewhere.
  folderChoice_ = lists_.folderItems.empty() ? -1 : 0;
  screen_.ShowFolderChoice(folderChoice_);
  if (lists_.notice) screen_.SetNotice(*lists_.notice);
  return outcome != LoadListOutcome::TableMissing;
}

void Viewer::DspTree(const std::string& targetFolder) {
  screen_.SetBusy(true);
  names_.Clear();
  // It pointed into the tree just cleared. The screen is told here that the nodes are gone and
  // again below once the new ones stand.
  selectedName_ = nullptr;
  screen_.NameTreeRebuilt();
  ClearPage();
  screen_.ShowNameTree();
  nameTreeShown_ = true;
  screen_.SetMediaNo("");

  NameTreeRequest request{state_.strRootPath,    state_.strIndexFilePath,  targetFolder, lists_.listKind,
                          lists_.standardEdition, lists_.arrFolderNameInfo, folderChoice_ > 0};
  const NameTreeOutcome outcome = BuildNameTree(names_, request);
  // Without a text the earlier media number stays, and FolderChosen and XmlChosen go on choosing
  // their messages by it.
  if (outcome.mediaNoText) {
    screen_.SetMediaNo(*outcome.mediaNoText);
    state_.intMediaNo = outcome.intMediaNo.value_or(0);
  }
  if (outcome.folders) xmlFolders_ = *outcome.folders;
  screen_.NameTreeRebuilt();
  if (outcome.folders) screen_.ShowMediaNo(true);

  // The second node tells what was built. If its text names management files it is selected
  // itself; otherwise the first node is selected and only that one opened.
  if (names_.Count() > 1) {
    NameNode* second = names_.NodeAt(1);
    if (platform::AsciiUpperCase(second->text).find("管理ファイル") == std::string::npos) {
      screen_.ShowXmlChoice(-1);
      screen_.SelectNameNode(names_.First());
      screen_.ExpandFirstNameNodeOnly();
    } else {
      screen_.SelectNameNode(second);
    }
  } else if (!explorerView_) {
    screen_.ShowNameTreeMessage(kFolderNotDescribed);
    // From now on NameNodeSelected and NameNodeActivated ignore the tree, because the message
    // stands in its place.
    nameTreeShown_ = false;
  }
  screen_.SetBusy(false);
}

void Viewer::CreateTreeView(const std::string& rootPath, const std::string& rootName) {
  screen_.SetBusy(true);
  // Only a real folder of the medium is listed; anything else gives an empty tree.
  const MediumEntry folder = MediumFiles(state_.strRootPath).Look(rootPath);
  // The old tree lives on until the screen has been told of the new one, so node pointers the
  // screen still holds do not dangle in between.
  std::unique_ptr<ExplorerTree> old = std::move(explorer_);
  explorer_ = std::make_unique<ExplorerTree>(folder.kind == EntryKind::Folder ? folder.path : fs::path(),
                                             rootName.empty() ? std::string(kMediumRootName) : rootName);
  selectedExplorer_ = nullptr;
  screen_.ExplorerTreeRebuilt();
  old.reset();
  screen_.ShowMediumControls();

  // For a named folder the search uses strCurFolderName, so FolderChosen sets that before it calls
  // here. If nothing matches, the root is selected.
  ExplorerNode* first = rootName.empty() ? explorer_->FirstListedContaining("INDEX_")
                                         : explorer_->FirstListedContaining(state_.strCurFolderName, ".XML");
  screen_.SelectExplorerNode(first != nullptr ? first : explorer_->Root());
  screen_.SetBusy(false);
}

void Viewer::FolderChosen(int index) {
  // Kept even when the index is out of range, because the tree building and the node searches read
  // it.
  folderChoice_ = index;
  if (index < 0 || static_cast<std::size_t>(index) >= lists_.lstFolderList.size()) return;
  const auto fields = TableFields(lists_.lstFolderList[static_cast<std::size_t>(index)]);
  const std::string name = Field(fields, 2);
  const std::string folderPath = JoinPath(state_.strRootPath, Field(fields, 4));
  const MediumEntry folder = MediumFiles(state_.strRootPath).Look(folderPath);
  if (folder.kind == EntryKind::Folder) {
    FlagScope loading(state_.blnLoading);
    // Both values are stored before the trees are built; SwitchDisplay uses them later to build
    // the same tree again.
    state_.strTreeRootPath = folderPath;
    state_.strCurFolderName = name;
    DspTree(name);
    CreateTreeView(folderPath, name);
    return;
  }
  // A folder that may not be opened gets its own message; what follows deals with one that is not
  // there.
  if (const auto refused = CannotOpenText(folder)) {
    ErrorDialog(*refused);
    return;
  }
  bool described = false;
  // Told apart are a folder the name tree's data mentions but the medium lacks, and one not
  // mentioned at all.
  for (const TXmlFolderInfo& info : xmlFolders_) described = described || info.strFolderName == name;
  if (state_.intMediaNo == 1) {
    ErrorDialog(kNoManagedFolder);
  } else if (explorerView_ || described) {
    ErrorDialog(kNoManagedFolderInsert);
  } else {
    screen_.ShowNameTreeMessage(kFolderNotDescribed);
    nameTreeShown_ = false;
    ClearPage();
  }
}

void Viewer::XmlChosen(int index) {
  // Keeps ExplorerNodeSelected from setting the XML choice back to 0 while the choice itself is
  // being carried out.
  FlagScope busy(state_.blnXmlChoiceBusy);
  // Entry 0 stands for no file, so it is left out along with -1.
  if (index <= 0 || static_cast<std::size_t>(index) >= lists_.arrXMLFileInfo.size()) return;
  ClearPage();
  const TXMLFileInfo& info = lists_.arrXMLFileInfo[static_cast<std::size_t>(index)];
  // A lone backslash means the root itself. Any other folder is joined: "PLAN" with PLAN.XML gives
  // the relative path PLAN\PLAN.XML further down.
  const bool atRoot = info.FolderPath == "\\";
  const std::string folder = atRoot ? state_.strRootPath : JoinPath(state_.strRootPath, info.FolderPath);
  const std::string path = JoinPath(folder, info.XMLFileName);
  if (!lists_.folderItems.empty()) {
    // The trees below are built for the whole medium, so a folder chosen earlier must no longer
    // count.
    folderChoice_ = 0;
    screen_.ShowFolderChoice(0);
  }
  const MediumEntry file = MediumFiles(state_.strRootPath).Look(path);
  if (const auto refused = CannotOpenText(file)) {
    ErrorDialog(*refused);
    return;
  }
  if (file.kind != EntryKind::File) {
    ErrorDialog(state_.intMediaNo == 1 ? kNoManagementFile : kNoManagementFileInsert);
    return;
  }
  {
    FlagScope loading(state_.blnLoading);
    DspTree("");
    CreateTreeView(state_.strRootPath, "");
  }
  // Set after the trees are built, since a node selected meanwhile can change it, and before the
  // page is made, which reads it.
  state_.strXmlFolder = folder;
  ViewXMLFileOnBrowser(path);
  const std::string relative = atRoot ? info.XMLFileName : info.FolderPath + "\\" + info.XMLFileName;
  if (explorerView_) {
    SelectExplorerNode(relative, true);
  } else {
    SelectNameNode(relative, true);
  }
}

void Viewer::NameNodeSelected(const NameNode* node) {
  selectedName_ = node;
  if (!nameTreeShown_ || node == nullptr || !node->info) return;
  std::string path;
  if (!platform::Trim(node->info->strPath).empty()) {
    // Joined without a separator, so strPath must end in one.
    path = std::string(platform::Trim(node->info->strPath)) + node->info->strFileName;
    state_.strXmlFolder = FolderOf(path);
  }
  // An entry with a blank strPath clears the field, and the page stays as it is.
  screen_.SetFilePath(path);
  if (!ExtensionOf(path).empty()) ShowDocument(path, false);
}

void Viewer::NameNodeActivated(const NameNode* node) {
  if (!nameTreeShown_ || node == nullptr || !node->info || platform::Trim(node->info->strPath).empty()) return;
  ActivateEntry(node->info->FullPath());
}

void Viewer::ExplorerNodeSelected(ExplorerNode* node) {
  // Noted even while loading, so that SwitchDisplay knows the selected node.
  selectedExplorer_ = node;
  if (state_.blnLoading || node == nullptr || !explorer_ || node == explorer_->Root()) return;
  const std::string path = PathText(node->path);
  screen_.SetFilePath(path);
  if (node->isFolder || ExtensionOf(path).empty()) return;
  ClearPage();
  state_.strXmlFolder = FolderOf(path);
  // ShowDocument sets the matching choice again if the file is XML; for other files 0 stays.
  if (!state_.blnXmlChoiceBusy) screen_.ShowXmlChoice(0);
  ShowDocument(path, false);
}

void Viewer::ExplorerNodeActivated(ExplorerNode* node) {
  if (node == nullptr || !explorer_ || node == explorer_->Root() || node->isFolder) return;
  ActivateEntry(PathText(node->path));
}

void Viewer::ActivateEntry(const std::string& path) {
  // An entry that is no file or folder of the medium says so, whatever its name.
  if (const auto refused = CannotOpenText(MediumFiles(state_.strRootPath).Look(path))) {
    ErrorBox(*refused);
    return;
  }
  if (ExtensionOf(path).empty()) return;
  state_.strXmlFolder = FolderOf(path);
  ShowDocument(path, true);
}

void Viewer::LinkActivated(const fs::path& target) {
  const std::string path = PathText(target);
  // Only a path collected when the last page was made is followed. Text pages leave links_ empty,
  // so no link in them leads anywhere.
  if (links_.Contains(path)) ActivateEntry(path);
}

void Viewer::ShowDocument(const std::string& path, bool activated) {
  if (platform::AsciiUpperCase(ExtensionOf(path)) == ".XML") {
    // An original or data file in XML is no damaged management file: it is shown as it is.
    if (IsManagementFile(lists_, path)) {
      ViewXMLFileOnBrowser(path);
    } else {
      ViewTextOnBrowser(path);
    }
    SyncXmlChoice(path);
    return;
  }
  // A DTD, a CSV and the like are read in the page as well; one that is no text in the
  // encoding it names is left to the program the desktop opens it with.
  if (IsTextKind(platform::AsciiUpperCase(ExtensionOf(path))) && ViewTextFileOnBrowser(path)) return;
  // A single selection never starts another program; that takes an activation.
  if (!activated) return;
  const MediumEntry file = MediumFiles(state_.strRootPath).Look(path);
  if (file.kind == EntryKind::File) OpenOnMedium(file.path);
}

bool Viewer::ViewTextFileOnBrowser(const std::string& path) {
  const MediumEntry file = MediumFiles(state_.strRootPath).Look(path);
  // False leaves the file to the caller without a message.
  if (file.kind != EntryKind::File || CannotShowXml(file)) return false;
  try {
    const std::optional<DisplayPage> page = TextFileForDisplay(file.path, path, RequestOf(programFolder_, lists_, state_));
    if (!page) return false;
    ShowPage(*page);
    links_ = PageLinks();
    return true;
  } catch (const std::exception& error) {
    PlainMessage(error.what());
    return true;
  }
}

void Viewer::OpenOnMedium(const fs::path& file) {
  if (IsProgramFile(file)) {
    ErrorBox(kProgramNotOpened);
    return;
  }
  screen_.OpenDocument(file);
}

void Viewer::ViewXMLFileOnBrowser(const std::string& path) {
  const MediumFiles medium(state_.strRootPath);
  // The page shown of this very file as it reads now stands: a double-click shows again what
  // its first click showed, and the page of a large file takes seconds to make.
  std::optional<PageSource> source;
  if (const MediumEntry entry = medium.Look(path); entry.kind == EntryKind::File && !CannotShowXml(entry)) {
    auto identity = IdentityOf(medium.RootPath(), entry.path);
    auto folders = identity ? FolderTimesOf(medium.RootPath()) : std::nullopt;
    // If either part is missing, source stays empty and the page is made anew each time.
    if (identity && folders) {
      source = PageSource{std::move(*identity), std::move(*folders), state_.strRootPath, state_.strXmlFolder,
                          lists_.listKind};
      // The root, the XML folder and the list kind are compared too, not just the file. The test
      // belongs inside this branch: outside it two empty values would be equal, and a page that
      // has to be made would be skipped.
      if (shownSource_ == source) return;
    }
  }
  MediumXml xml = LoadMediumXml(medium, path);
  // A file that was refused is reported with its own reason; one that was read but did not parse
  // gets the general message below.
  if (xml.refused) {
    ErrorBox(*xml.refused);
    return;
  }
  platform::XmlParseResult& parsed = xml.parsed;
  if (!parsed.ok()) {
    PlainMessage(kBadManagementFile);
    return;
  }
  try {
    // Lives inside the try block, so that when the conversion throws, its destructor ends the
    // half-drawn page as failed before the message appears.
    ScreenFeed feed(screen_, shown_.page);
    DisplayRequest request = RequestOf(programFolder_, lists_, state_);
    request.watcher = &feed;
    const DisplayPage page = ConvertForDisplay(std::move(parsed.document), path, request);
    screen_.SetBusy(true);
    // Finish runs before ShowPage is entered, so the page is already ended on the screen. ShowPage
    // also resets shownSource_, which is why that is set only afterwards.
    ShowPage(page, feed.Finish());
    // A page whose making told the user something is made again, and tells it again.
    if (!page.toldUser) shownSource_ = std::move(source);
    links_ = page.links;
    screen_.SetBusy(false);
  } catch (const std::exception& error) {
    PlainMessage(error.what());
  }
}

void Viewer::ShowPage(const DisplayPage& page, bool drawn) {
  shownSource_.reset();
  // The same page with the same digest is left as it stands. A digest of 0 never counts as equal,
  // so such a page is drawn each time.
  if (page.digest != 0 && page.page == shown_.page && page.digest == shown_.digest) return;
  if (!drawn) screen_.ShowPage(page.page);
  shown_ = {page.page, {}, page.digest};
}

void Viewer::ClearPage() {
  screen_.ClearPage();
  // Forgotten along with the picture; otherwise ShowPage would take the same page for one still on
  // the screen and leave it blank.
  shown_ = {};
  shownSource_.reset();
}

void Viewer::ViewTextOnBrowser(const std::string& path) {
  const MediumEntry file = MediumFiles(state_.strRootPath).Look(path);
  if (const auto refused = CannotShowXml(file)) {
    ErrorBox(*refused);
    return;
  }
  // A path that is no file ends here without a message, and the earlier page stays.
  if (file.kind != EntryKind::File) return;
  try {
    const DisplayPage page = TextForDisplay(file.path, path, RequestOf(programFolder_, lists_, state_));
    ShowPage(page);
    links_ = PageLinks();
  } catch (const std::exception& error) {
    PlainMessage(error.what());
  }
}

void Viewer::SyncXmlChoice(const std::string& path) { screen_.ShowXmlChoice(XmlChoiceFor(lists_.arrXMLFileInfo, path)); }

const NameNode* Viewer::SelectNameNode(const std::string& path, bool select) {
  if (names_.Empty()) return nullptr;
  NameTreeAccess access;
  const NameNode* node = FindNodeByPath(names_.First(), select, path, folderChoice_ > 0, access);
  if (!select) return node;
  // With no match the second node is taken. Null therefore comes back only when the tree has no
  // such node, and SwitchDisplay builds the tree anew on that.
  if (node == nullptr && names_.Count() > 1) node = names_.NodeAt(1);
  screen_.SelectNameNode(node);
  return node;
}

const ExplorerNode* Viewer::SelectExplorerNode(const std::string& path, bool select) {
  if (!explorer_) return nullptr;
  ExplorerTreeAccess access{*explorer_};
  ExplorerNode* node = FindNodeByPath(explorer_->Root(), select, path, folderChoice_ > 0, access);
  if (!select) return node;
  // Falls back to an index file and then to the root, so a missing match still leaves something
  // selected.
  if (node == nullptr) node = explorer_->FirstListedContaining("INDEX_");
  if (node == nullptr) node = explorer_->Root();
  screen_.SelectExplorerNode(node);
  return node;
}

std::string Viewer::RelativeToRoot(const std::string& path) const {
  // A prefix, not every occurrence: a root "/" must not take every separator with it.
  if (!state_.strRootPath.empty() && path.starts_with(state_.strRootPath)) return path.substr(state_.strRootPath.size());
  return path;
}

void Viewer::SwitchDisplay(bool toggle) {
  // The caption names the view the switch leads to, so kExplorerCaption means that the name tree
  // is showing. Without toggle the present view is applied again.
  if (toggle) switchCaption_ = switchCaption_ != kExplorerCaption ? kExplorerCaption : kNameTreeCaption;
  explorerView_ = switchCaption_ != kExplorerCaption;
  screen_.ShowView(explorerView_, switchCaption_);
  if (explorerView_) {
    const ExplorerNode* node = nullptr;
    if (selectedName_ != nullptr && selectedName_->info) {
      node = SelectExplorerNode(RelativeToRoot(selectedName_->info->FullPath()), true);
    }
    // Also reached when no entry is selected in the name tree; the explorer tree is then built
    // again for the folder last shown.
    if (node == nullptr) CreateTreeView(state_.strTreeRootPath, state_.strCurFolderName);
    return;
  }
  // The selection is carried over to the other tree. With none, an empty path is searched and
  // SelectNameNode uses its fallback.
  const std::string path = selectedExplorer_ != nullptr ? RelativeToRoot(PathText(selectedExplorer_->path)) : "";
  if (SelectNameNode(path, true) == nullptr) DspTree(state_.strCurFolderName);
}

}  // namespace varnel::viewer
