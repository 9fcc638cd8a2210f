/*
 * Builds a table of the folders that the index file and the management XMLs name, and reports
 * which folders, XMLs and DTDs are absent. CheckIndexFolders gathers pairs of element and value
 * and offers them one by one; accepted pairs become rows with three presence flags, and Report
 * turns the rows into findings at the end. The order of offers matters, because the row of an ORG
 * or SPEC folder looks up the row of its parent. Adding a row also marks its XML and DTD as
 * declared in the media tree.
 */
#include "engine/declared_folders.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "declared/declared_sources.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/result_grids.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition_thresholds.h"
#include "text_parts.h"

namespace varnel::engine {

namespace fs = std::filesystem;
using platform::ReplaceAll;

namespace {

// Contains looks for the table's value inside the offered text, which lets numbered folders such
// as "OTHRS/ORG001" through. Any takes whatever text is offered.
enum class Match { Equal, Contains, Any };

// The offers that make a row; every other offer is dropped.
struct Acceptance {
  const char* fName;
  const char* element;
  Match match;
  const char* value;
  const char* prefix;  // put before the value to make FolName
};

// Offer stops at the first line with the same file and element, so a pair may stand here only
// once. Folder names keep the separator of their source, slash or backslash, and the presence
// tests convert it before comparing.
constexpr Acceptance kAccepted[] = {
    {"INDEX_D.XML", "報告書フォルダ名", Match::Equal, "REPORT", ""},
    {"INDEX_D.XML", "報告書オリジナルファイルフォルダ名", Match::Equal, "REPORT/ORG", ""},
    {"INDEX_D.XML", "公開用成果品フォルダ名", Match::Equal, "OPENREP", ""},
    {"INDEX_D.XML", "台帳フォルダ名", Match::Equal, "REGISTER", ""},
    {"INDEX_D.XML", "台帳オリジナルファイルフォルダ名", Match::Contains, "REGISTER/ORG", ""},
    {"INDEX_D.XML", "図面フォルダ名", Match::Equal, "DRAWING", ""},
    {"INDEX_D.XML", "写真フォルダ名", Match::Equal, "PHOTO", ""},
    {"INDEX_D.XML", "測量データフォルダ名", Match::Equal, "SURVEY", ""},
    {"INDEX_D.XML", "地質データフォルダ名", Match::Equal, "BORING", ""},
    {"INDEX_C.XML", "発注図フォルダ名", Match::Equal, "DRAWINGS", ""},
    {"INDEX_C.XML", "特記仕様書オリジナルファイルフォルダ名", Match::Equal, "DRAWINGS/SPEC", ""},
    {"INDEX_C.XML", "打合せ簿フォルダ名", Match::Equal, "MEET", ""},
    {"INDEX_C.XML", "打合せ簿オリジナルファイルフォルダ名", Match::Equal, "MEET/ORG", ""},
    {"INDEX_C.XML", "施工計画書フォルダ名", Match::Equal, "PLAN", ""},
    {"INDEX_C.XML", "施工計画書オリジナルファイルフォルダ名", Match::Equal, "PLAN/ORG", ""},
    {"INDEX_C.XML", "工事完成図フォルダ名", Match::Equal, "DRAWINGF", ""},
    {"INDEX_C.XML", "完成図フォルダ名", Match::Equal, "DRAWINGF", ""},
    {"INDEX_C.XML", "写真フォルダ名", Match::Equal, "PHOTO", ""},
    {"INDEX_C.XML", "その他フォルダ名", Match::Equal, "OTHRS", ""},
    {"INDEX_C.XML", "その他オリジナルファイルフォルダ名", Match::Contains, "OTHRS/ORG", ""},
    {"INDEX_C.XML", "台帳フォルダ名", Match::Equal, "REGISTER", ""},
    {"INDEX_C.XML", "台帳オリジナルファイルフォルダ名", Match::Contains, "REGISTER/ORG", ""},
    {"INDEX_C.XML", "設備図書フォルダ名", Match::Contains, "FACILITY", ""},
    {"INDEX_C.XML", "設備図書オリジナルファイルフォルダ名", Match::Contains, "FACILITY/ORG", ""},
    {"INDEX_C.XML", "地質データフォルダ名", Match::Equal, "BORING", ""},
    {"DRAWING\\DRAWING.XML", "追加サブフォルダ名称", Match::Any, "", "DRAWING\\"},
    {"DRAWINGS\\DRAWINGS.XML", "追加サブフォルダ名称", Match::Any, "", "DRAWINGS\\"},
    {"DRAWINGF\\DRAWINGF.XML", "追加サブフォルダ名称", Match::Any, "", "DRAWINGF\\"},
    {"PHOTO\\PHOTO.XML", "写真フォルダ名", Match::Equal, "PHOTO/PIC", ""},
    {"PHOTO\\PHOTO.XML", "参考図フォルダ名", Match::Equal, "PHOTO/DRA", ""},
    {"SURVEY\\SURVEY.XML", "基準点測量成果格納用フォルダ名", Match::Equal, "KITEN", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "水準測量成果格納用フォルダ名", Match::Equal, "SUIJUN", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "地形測量成果格納用フォルダ名", Match::Equal, "CHIKEI", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "地形測量及び写真測量成果格納用フォルダ名", Match::Equal, "CHIKEI", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "三次元点群測量成果格納用フォルダ名", Match::Equal, "SGTN", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "路線測量成果格納用フォルダ名", Match::Equal, "ROSEN", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "河川測量成果格納用フォルダ名", Match::Equal, "KASEN", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "用地測量成果格納用フォルダ名", Match::Equal, "YOUCHI", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "その他の応用測量成果格納用フォルダ名", Match::Equal, "OTHRSOYO", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "ドキュメント格納用フォルダ名", Match::Equal, "DOC", "SURVEY\\"},
    {"SURVEY\\SURVEY.XML", "測量記録フォルダパス名", Match::Any, "", ""},
    {"SURVEY\\SURVEY.XML", "測量成果フォルダパス名", Match::Any, "", ""},
    {"SURVEY\\SURVEY.XML", "その他データフォルダパス名", Match::Any, "", ""},
    {"BORING\\BORING.XML", "コア写真フォルダ名", Match::Any, "", ""},
    {"BORING\\BORING.XML", "土質試験及び地盤調査フォルダ名", Match::Any, "", ""},
    {"BORING\\BORING.XML", "土質試験及び地盤調査フォルダ名2", Match::Any, "", ""},
    {"BORING\\BORING.XML", "その他地質土質調査成果フォルダ名", Match::Any, "", ""},
};

// The boring sub-folders are checked by their own runs: no row of theirs reports a DTD or
// an absent folder.
bool IsBoringSubFolderTag(const std::string& tag) {
  return IsOneOf(tag, {"コア写真フォルダ名", "土質試験及び地盤調査フォルダ名", "土質試験及び地盤調査フォルダ名2",
                       "その他地質土質調査成果フォルダ名"});
}

// BORING\TEST gets two rows in the table. This one stands for STLIST.XML and is exempt from the
// XML presence test.
bool IsSecondTestRow(const TFolChkTbl& row) {
  return row.TagName == "土質試験及び地盤調査フォルダ名2" && row.FolName == "BORING\\TEST";
}

struct FolderCheck {
  Engine& engine;
  DeclaredFolderTable& table;
  // The angle brackets let a plain text search compare whole paths: "<PHOTO\PIC\>" is not found in
  // "<PHOTO\PICS\>". Copied and upper-cased once, so each test has to convert only its own path.
  std::string wholeMedia;  // entry 20 upper-cased: "<PATH\>" per folder, "<PATH>" per XML or DTD

  bool IsListedOnMedia(const std::string& path) const {
    return Contains(wholeMedia, "<" + platform::AsciiUpperCase(ReplaceAll(path, "/", "\\")) + ">");
  }

  // True means that nothing is to be reported for the folder, which is not always the same as
  // being present.
  bool IsNamedFolderPresent(const std::string& folName) const {
    std::string parent;
    if (folName == "REPORT/ORG") parent = "REPORT";
    else if (folName == "DRAWINGS/SPEC") parent = "DRAWINGS";
    else if (folName == "MEET/ORG") parent = "MEET";
    else if (folName == "PLAN/ORG") parent = "PLAN";
    else if (Contains(folName, "OTHRS/ORG")) parent = "OTHRS";
    else if (Contains(folName, "REGISTER/ORG")) parent = "REGISTER";
    else if (folName == "FACILITY/ORG") parent = "FACILITY";
    if (!parent.empty()) {
      // An absent parent is reported alone.
      bool parentRow = false;
      // Only rows added earlier are seen, so a parent has to be offered before its subfolder. If
      // the parent has no row, or a row with the folder absent, the subfolder passes without being
      // looked up.
      for (const TFolChkTbl& row : table) {
        if (row.FolName != parent) continue;
        parentRow = true;
        if (!row.FolExistFlg) return true;
      }
      if (!parentRow) return true;
    }
    // The closing backslash selects the folder form of an entry, so a file of the same name does
    // not count.
    return Contains(wholeMedia, "<" + platform::AsciiUpperCase(ReplaceAll(folName, "/", "\\")) + "\\>");
  }

  // True again means that nothing is to be reported. The XML is required only when its folder has
  // staged data, with the two exceptions below; for BORING.XML, data in one of the four folders is
  // enough.
  bool IsBoringXmlPresent(const std::string& xml) const {
    const auto staged = [&](const char* folder) { return HasStagedData(engine.WorkCdPath(folder).string()); };
    bool hasData = false;
    if (xml == "BORING\\BORING.XML") {
      hasData = staged("BORING\\DATA") || staged("BORING\\LOG") || staged("BORING\\DRA") || staged("BORING\\PIC");
    } else if (xml == "BORING\\PIC\\COREPIC.XML") {
      hasData = staged("BORING\\PIC");
    } else if (xml == "BORING\\TEST\\GRNDTST.XML") {
      hasData = staged("BORING\\TEST");
    } else if (xml == "BORING\\OTHRS\\OTHRFLS.XML") {
      hasData = staged("BORING\\OTHRS");
    } else if (xml == "BORING\\TEST\\STLIST.XML") {
      // The edition decides which XML is expected in BORING\TEST: STLIST.XML where there are no
      // soil test lists, the STB, STA and STS files where there are. The one that does not fit the
      // edition is never asked for.
      hasData = !shared::editions::HasSoilTestLists(GetXmlEdition(engine, xml)) && staged("BORING\\TEST");
    } else if (Contains(xml, "BORING\\TEST\\STB") || Contains(xml, "BORING\\TEST\\STA") ||
               Contains(xml, "BORING\\TEST\\STS")) {
      hasData = shared::editions::HasSoilTestLists(GetXmlEdition(engine, xml)) && staged("BORING\\TEST");
    }
    if (hasData) return IsListedOnMedia(xml);
    // The core photos and other files need their XML even when nothing was staged.
    if (xml == "BORING\\PIC\\COREPIC.XML" || xml == "BORING\\OTHRS\\OTHRFLS.XML") return IsListedOnMedia(xml);
    return true;
  }

  // Fills one row from the folder down to the DTD. Each flag is also true when its question does
  // not arise, so a false one always stands for something to report.
  void AddFolderCheckRow(const std::string& fName, const std::string& tagName, const std::string& folName) {
    TFolChkTbl row;
    row.FName = fName;
    row.TagName = tagName;
    row.FolName = folName;
    // In INDEX_C.XML the register folder "REGISTER/ORG999" counts as present without a look at the
    // medium.
    row.FolExistFlg = (fName == "INDEX_C.XML" && tagName == "台帳オリジナルファイルフォルダ名" &&
                       folName == "REGISTER/ORG999") ||
                      IsNamedFolderPresent(folName);
    row.XMLName = IsSecondTestRow(row) ? "BORING\\TEST\\STLIST.XML" : GetFolderXmlName(engine, fName, folName);
    row.DTDName = GetFolderDtdName(engine, row.XMLName);
    if (row.FolExistFlg && !row.XMLName.empty()) {
      const bool boringXml = (tagName == "地質データフォルダ名" && folName == "BORING") ||
                             (tagName == "コア写真フォルダ名" && folName == "BORING\\PIC") ||
                             (tagName == "土質試験及び地盤調査フォルダ名" && folName == "BORING\\TEST") ||
                             (tagName == "その他地質土質調査成果フォルダ名" && folName == "BORING\\OTHRS");
      if (IsSecondTestRow(row)) row.XmlExistFlg = true;
      else if (boringXml) row.XmlExistFlg = IsBoringXmlPresent(row.XMLName);
      else row.XmlExistFlg = IsListedOnMedia(row.XMLName);
      // The DTD is tested only when the XML is there and a DTD name is known, so a missing XML
      // does not bring a second finding for its DTD.
      row.DTDExistFlg = row.XmlExistFlg && !row.DTDName.empty() ? IsListedOnMedia(row.DTDName) : true;
    } else {
      row.XmlExistFlg = true;
      row.DTDExistFlg = true;
    }
    // Tree names use slashes, row names backslashes.
    const std::string xmlName = ReplaceAll(row.XMLName, "\\", "/");
    const std::string dtdName = ReplaceAll(row.DTDName, "\\", "/");
    for (TStrcFileFolderTbl& entry : engine.state.media.files) {
      // The flag alone is not proof of presence, since it is also true when nothing was tested.
      // The mark depends on the tree having an entry of exactly that name, and an empty XML name
      // matches none.
      if (row.XmlExistFlg && entry.Name.ends_with(".XML") && entry.Name == xmlName) entry.Umu = 1;
      if (row.DTDExistFlg && entry.Name.ends_with(".DTD") && entry.Name == dtdName) entry.Umu = 1;
    }
    table.push_back(std::move(row));
  }

  // Makes a row if the pair is accepted and drops it silently otherwise. The value "KITEN" from
  // SURVEY.XML becomes the folder "SURVEY\KITEN".
  void Offer(const std::string& fName, const std::string& element, const std::string& value) {
    for (const Acceptance& a : kAccepted) {
      if (fName != a.fName || element != a.element) continue;
      const bool accepted = a.match == Match::Any || (a.match == Match::Equal && value == a.value) ||
                            (a.match == Match::Contains && Contains(value, a.value));
      if (accepted) AddFolderCheckRow(fName, element, a.prefix + value);
      // The first line for the pair settles it, also when the value was refused.
      return;
    }
  }

  // These folder names are fixed here and not read from BORING.XML, so the rows come about
  // whatever that file says.
  void OfferBoringRows() {
    Offer("BORING\\BORING.XML", "コア写真フォルダ名", "BORING\\PIC");
    Offer("BORING\\BORING.XML", "土質試験及び地盤調査フォルダ名", "BORING\\TEST");
    Offer("BORING\\BORING.XML", "土質試験及び地盤調査フォルダ名2", "BORING\\TEST");
    Offer("BORING\\BORING.XML", "その他地質土質調査成果フォルダ名", "BORING\\OTHRS");
  }

  // Gives at most one finding per row: the absent folder, else its XML, else its DTD. A cancel is
  // noticed between rows and leaves the findings made so far.
  void Report() {
    for (const TFolChkTbl& row : table) {
      if (engine.state.CancelFlag) return;
      if (row.FolExistFlg) {
        if (!IsCheckTarget(engine, row.XMLName)) continue;
        if (!row.XmlExistFlg) {
          AddFileStrcFinding(engine, {std::string(ids::kFileMissing), {row.XMLName}});
        } else if (!row.DTDExistFlg && !IsBoringSubFolderTag(row.TagName)) {
          AddFileStrcFinding(engine, {std::string(ids::kFileMissing), {row.DTDName}});
        }
      } else if (!IsBoringSubFolderTag(row.TagName)) {
        AddFileStrcFinding(engine, {std::string(ids::kDeclaredFolderMissing), {row.FName, row.TagName, row.FolName}});
      }
    }
  }
};

}  // namespace

namespace {

// Whatever is not "C" counts as design.
shared::JobKind JobOfIndex(std::string_view kind) {
  return kind == "C" ? shared::JobKind::Construction : shared::JobKind::Design;
}

// The sub-file of a kind in a named folder ("SURVEY\\KITEN"); null when none.
const shared::ListedFile* SubFileIn(const shared::DeliverableKind& kind, std::string_view folName) {
  // The first listed file is the kind's own management file and is skipped. The list must
  // therefore not be empty, as subspan(1) needs one element.
  for (const shared::ListedFile& file : kind.listed.subspan(1)) {
    const std::string_view path = file.xmlPath;
    // The file must lie directly in the folder. For "SURVEY\KITEN", the path "SURVEY\KITEN\X.XML"
    // fits, while "SURVEY\KITEN2\X.XML" fails at the separator and "SURVEY\KITEN\A\X.XML" at the
    // second one. The size test keeps the indexed read in range.
    if (path.size() > folName.size() && path.starts_with(folName) && path[folName.size()] == '\\' &&
        path.find('\\', folName.size() + 1) == std::string_view::npos) {
      return &file;
    }
  }
  return nullptr;
}

}  // namespace

// An index file names the folders of its job kind's kinds; a kind's management file names
// the folders of its sub-files. Either only in the editions that have the folder.
std::string GetFolderXmlName(const Engine& engine, const std::string& fName, const std::string& folName) {
  // An empty result means that no XML is expected in the folder; AddFolderCheckRow then leaves
  // both file flags true.
  if (fName == "INDEX_C.XML" || fName == "INDEX_D.XML") {
    const shared::JobKind job = JobOfIndex(fName == "INDEX_C.XML" ? "C" : "D");
    const shared::DeliverableKind* kind = shared::FindKind(folName);
    if (kind == nullptr || kind->managementXml.empty() || !shared::HasKind(job, *kind)) return {};
    if (!shared::IsDeclaredByIndex(job, *kind, GetXmlEdition(engine, fName))) return {};
    return std::string(kind->managementXml);
  }
  const shared::KindFile found = shared::FindKindFile(fName);
  // Only the first listed file of a kind may name subfolders; a sub-file gets an empty result.
  if (found.kind == nullptr || found.file != &found.kind->listed.front()) return {};
  const shared::ListedFile* sub = SubFileIn(*found.kind, folName);
  if (sub == nullptr) return {};
  // A null declaredIn means the sub-file is not tied to particular editions.
  if (sub->declaredIn != nullptr && !sub->declaredIn(GetXmlEdition(engine, fName))) return {};
  return std::string(sub->xmlPath);
}

// Both lists are built on the first call and live until the program ends, so the returned
// reference can be kept.
const std::vector<std::string>& ManagementXmlFolders(const std::string& kind) {
  static const auto of = [](shared::JobKind job) {
    std::vector<std::string> folders;
    for (const shared::DeliverableKind* k : shared::KindsOf(job)) {
      if (!k->managementXml.empty()) folders.emplace_back(k->folder);
    }
    return folders;
  };
  static const std::vector<std::string> construction = of(shared::JobKind::Construction);
  static const std::vector<std::string> design = of(shared::JobKind::Design);
  return JobOfIndex(kind) == shared::JobKind::Construction ? construction : design;
}

std::string GetFolderDtdName(const Engine& engine, const std::string& xmlName) {
  // With no XML there is no edition to look up and so no DTD.
  if (xmlName.empty()) return {};
  return FindKanriListDtd(engine, xmlName, GetXmlEdition(engine, xmlName));
}

// Tells whether the folder directly holds a file that is not a DTD. Subfolders are not entered, so
// files further down do not count.
bool HasStagedData(const std::string& nativeFolder) {
  for (const platform::DirEntry& entry : platform::ListDirectory(fs::path(nativeFolder))) {
    const auto dot = entry.name.find_last_of('.');
    if (dot != std::string::npos && entry.name.substr(dot) == ".DTD") continue;
    if (entry.isDirectory) continue;  // a bare folder: the folder attribute alone
    return true;
  }
  return false;
}

// Clears and refills the table, then reports. The survey and photo pairs come in through texts, so
// the caller must have gathered them first.
void CheckIndexFolders(Engine& engine, DeclaredFolderTable& table, const StagedFolderTexts& texts) {
  EngineState& st = engine.state;
  // Cleared ahead of the early return, so a kind other than C or D leaves an empty table and not
  // the rows of the last run.
  table.clear();
  FolderCheck check{engine, table, platform::AsciiUpperCase(st.media.folderLists[kListWholeMedium])};
  const std::string index = IndexFileName(engine);
  const shared::Edition edition = IndexEdition(engine);
  if (st.CheckKind != "C" && st.CheckKind != "D") return;
  // The index goes first, so the rows of the top folders exist before those that the management
  // files add.
  for (const auto& [element, value] : ReadIndexElements(engine)) check.Offer(index, element, value);
  bool orderDrawingListExists = false;
  for (const DrawingSubFolderList& list : DrawingSubFolderLists(engine)) {
    const auto names = ReadDrawingSubFolders(engine, list.workFile);
    // No value means the list is not there, which is different from a list without names; only the
    // latter counts as existing below.
    if (!names) continue;
    // The list exists once the drawing export parsed its XML, even with no sub-folder.
    if (std::string(list.folder) == "DRAWINGS") orderDrawingListExists = true;
    for (const std::string& name : *names) check.Offer(list.xmlName, "追加サブフォルダ名称", name);
  }
  for (const auto& [element, text] : texts.photo) check.Offer("PHOTO\\PHOTO.XML", element, text);
  if (st.CheckKind == "C") {
    // For kind C the boring rows depend on the edition of the index; for kind D they are always
    // offered.
    if (!shared::editions::IsOldLayout(edition)) check.OfferBoringRows();
  } else {
    for (const auto& [element, text] : texts.survey) check.Offer("SURVEY\\SURVEY.XML", element, text);
    for (const auto& [element, path] : ReadSurveyPaths(engine)) check.Offer("SURVEY\\SURVEY.XML", element, path);
    check.OfferBoringRows();
  }
  check.Report();
  // A cancel during the report also drops the last test, which concerns kind C alone.
  if (st.CancelFlag || st.CheckKind != "C") return;
  std::error_code ec;
  // A DRAWINGS folder on the medium without an exported list means its XML is reported missing, in
  // the editions that have such a list. The error code form keeps a failed folder query from
  // throwing; it then counts as no folder.
  if (IsCheckTarget(engine, "DRAWINGS\\DRAWINGS.XML") && fs::is_directory(engine.MediaPath("DRAWINGS"), ec) &&
      !orderDrawingListExists && shared::editions::HasOrderDrawingList(edition)) {
    AddFileStrcFinding(engine, {std::string(ids::kFileMissing), {"DRAWINGS\\DRAWINGS.XML"}});
  }
}

}  // namespace varnel::engine
