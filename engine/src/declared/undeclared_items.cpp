/*
 * Reports the folders and files of the media tree that no declaration covers and no exemption
 * excuses. CheckUndeclaredItems first collects the exemptions from the edition, the index flags,
 * the declared-folder table and the check targets, then lets the declarations mark tree entries,
 * and last walks folders and files to turn the rest into findings. A non-zero Umu counts as
 * declared, so all marking has to come before the two walks. Tree names are split at "/", while
 * XML names and findings use the backslash.
 */
#include "engine/undeclared_items.h"

#include "engine/declared_folders.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "declared/declared_sources.h"
#include "engine/declared_files.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/result_grids.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "text_parts.h"

namespace varnel::engine {

using platform::ReplaceAll;

namespace {

// Names the index elements whose values are folder names. Any kind but C gets the design list. The
// lists are static, so the returned reference stays valid.
const std::vector<std::string>& IndexFolderElements(const std::string& kind) {
  static const std::vector<std::string> construction = {
      "発注図フォルダ名",       "特記仕様書オリジナルファイルフォルダ名", "打合せ簿フォルダ名",
      "打合せ簿オリジナルファイルフォルダ名", "施工計画書フォルダ名", "施工計画書オリジナルファイルフォルダ名",
      "工事完成図フォルダ名",   "完成図フォルダ名",   "写真フォルダ名",
      "その他フォルダ名",       "その他オリジナルファイルフォルダ名", "台帳フォルダ名",
      "台帳オリジナルファイルフォルダ名", "地質データフォルダ名"};
  static const std::vector<std::string> design = {
      "報告書フォルダ名", "報告書オリジナルファイルフォルダ名", "公開用成果品フォルダ名",
      "台帳フォルダ名",   "台帳オリジナルファイルフォルダ名",   "図面フォルダ名",
      "写真フォルダ名",   "測量データフォルダ名",               "地質データフォルダ名"};
  return kind == "C" ? construction : design;
}

// The first two names of a tree entry and how many it has: all the exemptions read.
struct Components {
  // Both are views into the name passed in, so a Components must not outlive its tree entry.
  std::string_view first, second;
  std::size_t count = 1;

  explicit Components(std::string_view name) {
    const auto cut = name.find('/');
    // Without a slash the whole name is taken: "DRAWINGS" gives count 1 and an empty second, while
    // "DRAWINGS/SPEC/A/B" gives DRAWINGS, SPEC and count 3.
    first = name.substr(0, cut);
    if (cut == std::string_view::npos) return;
    const std::string_view rest = name.substr(cut + 1);
    const auto next = rest.find('/');
    second = rest.substr(0, next);
    count = next == std::string_view::npos ? 2 : 3;  // three or more
  }
};

// Keeps empty parts, so "A//B" gives three, and a name without a slash gives one. The result
// always has at least one element.
std::vector<std::string> SplitName(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (auto at = name.find('/'); at != std::string::npos; at = name.find('/', from)) {
    parts.push_back(name.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(name.substr(from));
  return parts;
}

struct Exemptions {
  bool construction = false;
  shared::Edition edition;
  std::string drawings;  // what of DRAWINGS the edition hands over by other means
  std::string corvFlag, bimcimFlag;
  // Folders whose XML the run did not check: nothing read their file lists, so what lies
  // below them cannot be told undeclared.
  std::vector<std::string> unchecked;
  bool corvFolderFlags = false;  // the edition tells CORV and BIMCIM by flags of the index
  // The XML and DTD files of the declared folders found present, "/" between names.
  std::unordered_set<std::string> presentXmlsAndDtds;

  bool BelowUncheckedFolder(const Components& c) const {
    // The count test keeps the folder itself reportable: with PHOTO unchecked, "PHOTO/PIC" is
    // excused here but "PHOTO" is not.
    return c.count > 1 && std::find(unchecked.begin(), unchecked.end(), c.first) != unchecked.end();
  }

  // The order drawings (of some editions only DRAWINGS\SPEC) and the originals'
  // sub-folders of OTHRS are handed over by other means.
  bool ConstructionExempt(const Components& c) const {
    if (!construction) return false;
    if (c.first == "DRAWINGS") {
      if (drawings == "spec" && c.count > 1 && c.second == "SPEC") return true;
      if (drawings == "all") return true;
    }
    // "OTHRS/ORG001" and whatever lies below it pass, "OTHRS" itself does not.
    return c.first == "OTHRS" && c.count > 1 && IsOrgSubFolderName(c.second);
  }

  // A declared entry is exempt whatever its place: its path is not taken apart then.
  bool FolderExempt(const TStrcFileFolderTbl& entry) const {
    if (entry.Umu != 0) return true;
    const Components c(entry.Name);
    // Editions with flags excuse each of the two folders only when its own flag is exactly "1";
    // other editions excuse both without a flag.
    if (corvFolderFlags) {
      if ((c.first == "CORV" && corvFlag == "1") || (c.first == "BIMCIM" && bimcimFlag == "1")) return true;
    } else if (c.first == "CORV" || c.first == "BIMCIM") {
      return true;
    }
    if (BelowUncheckedFolder(c)) return true;
    // Only the direct sub-folder is excused: "BORING/DATA" has count 2, while "BORING/DATA/X" has
    // count 3 and goes on to the next test.
    if (c.count == 2 && c.first == "BORING" && IsOneOf(c.second, {"DATA", "DRA", "LOG", "OTHRS", "PIC", "TEST"}))
      return true;
    return ConstructionExempt(c);
  }

  bool FileExempt(const TStrcFileFolderTbl& entry) const {
    if (entry.Umu != 0) return true;
    if ((entry.Name.ends_with(".XML") || entry.Name.ends_with(".DTD")) && presentXmlsAndDtds.contains(entry.Name)) {
      return true;
    }
    const Components c(entry.Name);
    // Unlike for folders, the flags are not asked: a file below CORV or BIMCIM is never reported,
    // even where the folder is.
    if (c.first == "CORV" || c.first == "BIMCIM") return true;
    if (BelowUncheckedFolder(c)) return true;
    return ConstructionExempt(c);
  }
};

// Index values, photo texts and survey paths are marked as they stand; drawing names and survey
// texts are relative and get their parent folder put in front.
void DeclareFolders(Engine& engine, const StagedFolderTexts& texts) {
  MediaTree& tree = engine.state.media;
  const std::vector<std::string>& elements = IndexFolderElements(engine.state.CheckKind);
  for (const auto& [element, value] : ReadIndexElements(engine)) {
    if (std::find(elements.begin(), elements.end(), element) != elements.end()) {
      MarkFolderDeclared(tree, value);
    }
  }
  for (const DrawingSubFolderList& list : DrawingSubFolderLists(engine)) {
    if (const auto names = ReadDrawingSubFolders(engine, list.workFile)) {
      for (const std::string& name : *names) MarkFolderDeclared(tree, std::string(list.folder) + "/" + name);
    }
  }
  for (const auto& [element, text] : texts.photo) MarkFolderDeclared(tree, text);
  if (engine.state.CheckKind != "D") return;
  for (const auto& [element, text] : texts.survey) MarkFolderDeclared(tree, "SURVEY/" + text);
  for (const auto& [element, path] : ReadSurveyPaths(engine)) {
    MarkFolderDeclared(tree, path);
    const std::vector<std::string> c = SplitName(path);
    // A deeper path also declares its third level: "A/B/C/D" marks "A/B/C" too. With exactly three
    // names this repeats the mark just made.
    if (c.size() >= 3) MarkFolderDeclared(tree, c[0] + "/" + c[1] + "/" + c[2]);
  }
}

}  // namespace

bool IsOrgSubFolderName(std::string_view text) {
  // The length test comes first, so the loop can index positions 3 to 5. "ORG001" to "ORG999"
  // pass; "ORG000", "ORG01" and "org001" do not.
  if (text.size() != 6 || !text.starts_with("ORG")) return false;
  for (std::size_t i = 3; i < 6; ++i) {
    // The cast matters because isdigit is undefined for negative values, which bytes of multi-byte
    // text can be as plain char.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return text.substr(3) != "000";
}

void CheckUndeclaredItems(Engine& engine, const DeclaredFolderTable& declaredFolders,
                          const BoringDtdTable& boringDtds, const StagedFolderTexts& texts) {
  EngineState& st = engine.state;
  const std::string index = IndexFileName(engine);
  Exemptions exempt;
  exempt.construction = st.CheckKind == "C";
  exempt.edition = GetEditionByStandard(engine, index, GetXmlEdition(engine, index));
  if (exempt.construction) {
    const shared::EditionRow* row = shared::Editions().FindIndex("C", exempt.edition.Code());
    // An edition without a row leaves the text empty, and then nothing below DRAWINGS is exempt.
    if (row != nullptr) exempt.drawings = row->Text(shared::Feature::DrawingsExempt);
  }
  exempt.corvFolderFlags = shared::editions::HasCorvFolderFlags(exempt.edition);
  for (const TFolChkTbl& row : declaredFolders) {
    // The table's names carry backslashes and the tree's "/"; without the change no lookup in
    // FileExempt would match.
    if (row.XmlExistFlg) exempt.presentXmlsAndDtds.insert(ReplaceAll(row.XMLName, "\\", "/"));
    if (row.DTDExistFlg) exempt.presentXmlsAndDtds.insert(ReplaceAll(row.DTDName, "\\", "/"));
  }
  // The values are written straight into exempt, so this has to run before the first FolderExempt
  // call.
  GetXmlTagValues({{"CORV対象", &exempt.corvFlag}, {"BIMCIM対象", &exempt.bimcimFlag}}, engine.WorkCdPath(index));
  for (const std::string& folder : ManagementXmlFolders(st.CheckKind)) {
    if (!IsCheckTarget(engine, folder + "\\" + folder + ".XML")) exempt.unchecked.push_back(folder);
  }

  // From here to the data sheet pages the tree is only marked; a walk started earlier would report
  // declared items.
  DeclareFolders(engine, texts);
  FileDeclarations declarations(engine);
  MediaTree& tree = st.media;
  for (TStrcFileFolderTbl& entry : tree.files) declarations.DeclareFilesFromWorkFiles(entry);
  DeclareBoringDtds(tree, boringDtds);
  DeclareDataSheetPages(tree, declarations.DataSheetFolders());

  for (const TStrcFileFolderTbl& entry : tree.folders) {
    // A cancelled run stops between entries and keeps the findings already added.
    if (st.CancelFlag) return;
    if (exempt.FolderExempt(entry)) continue;
    AddFileStrcFinding(engine, {std::string(ids::kUndeclaredFolder), {entry.MNo, ReplaceAll(entry.Name, "/", "\\")}});
  }
  for (const TStrcFileFolderTbl& entry : tree.files) {
    if (st.CancelFlag) return;
    if (exempt.FileExempt(entry)) continue;
    AddFileStrcFinding(engine, {std::string(ids::kUndeclaredFile), {entry.MNo, ReplaceAll(entry.Name, "/", "\\")}});
  }
}

}  // namespace varnel::engine
