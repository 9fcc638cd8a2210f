#include "engine/undeclared_items.h"

#include "engine/declared_folders.h"

#include <algorithm>
#include <cctype>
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

std::vector<std::string> Components(const std::string& name) {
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

  bool BelowUncheckedFolder(const std::vector<std::string>& c) const {
    return c.size() > 1 && std::find(unchecked.begin(), unchecked.end(), c[0]) != unchecked.end();
  }

  // The order drawings (of some editions only DRAWINGS\SPEC) and the originals'
  // sub-folders of OTHRS are handed over by other means.
  bool ConstructionExempt(const std::vector<std::string>& c) const {
    if (!construction) return false;
    if (c[0] == "DRAWINGS") {
      if (drawings == "spec" && c.size() > 1 && c[1] == "SPEC") return true;
      if (drawings == "all") return true;
    }
    return c[0] == "OTHRS" && c.size() > 1 && IsOrgSubFolderName(c[1]);
  }

  // A declared entry is exempt whatever its place: its path is not taken apart then.
  bool FolderExempt(const TStrcFileFolderTbl& entry) const {
    if (entry.Umu != 0) return true;
    const std::vector<std::string> c = Components(entry.Name);
    if (shared::editions::HasCorvFolderFlags(edition)) {
      if ((c[0] == "CORV" && corvFlag == "1") || (c[0] == "BIMCIM" && bimcimFlag == "1")) return true;
    } else if (c[0] == "CORV" || c[0] == "BIMCIM") {
      return true;
    }
    if (BelowUncheckedFolder(c)) return true;
    if (c.size() == 2 && c[0] == "BORING" && IsOneOf(c[1], {"DATA", "DRA", "LOG", "OTHRS", "PIC", "TEST"})) return true;
    return ConstructionExempt(c);
  }

  bool FileExempt(const DeclaredFolderTable& declaredFolders, const TStrcFileFolderTbl& entry) const {
    if (entry.Umu != 0) return true;
    if (entry.Name.ends_with(".XML") || entry.Name.ends_with(".DTD")) {
      for (const TFolChkTbl& row : declaredFolders) {
        if ((row.XmlExistFlg && ReplaceAll(row.XMLName, "\\", "/") == entry.Name) ||
            (row.DTDExistFlg && ReplaceAll(row.DTDName, "\\", "/") == entry.Name)) {
          return true;
        }
      }
    }
    const std::vector<std::string> c = Components(entry.Name);
    if (c[0] == "CORV" || c[0] == "BIMCIM") return true;
    if (BelowUncheckedFolder(c)) return true;
    return ConstructionExempt(c);
  }
};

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
    const std::vector<std::string> c = Components(path);
    if (c.size() >= 3) MarkFolderDeclared(tree, c[0] + "/" + c[1] + "/" + c[2]);
  }
}

}  // namespace

bool IsOrgSubFolderName(const std::string& text) {
  if (text.size() != 6 || !text.starts_with("ORG")) return false;
  for (std::size_t i = 3; i < 6; ++i) {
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
    if (row != nullptr) exempt.drawings = row->Text(shared::Feature::DrawingsExempt);
  }
  GetXmlTagValue("CORV対象", engine.WorkCdPath(index), exempt.corvFlag);
  GetXmlTagValue("BIMCIM対象", engine.WorkCdPath(index), exempt.bimcimFlag);
  for (const std::string& folder : ManagementXmlFolders(st.CheckKind)) {
    if (!IsCheckTarget(engine, folder + "\\" + folder + ".XML")) exempt.unchecked.push_back(folder);
  }

  DeclareFolders(engine, texts);
  FileDeclarations declarations(engine);
  MediaTree& tree = st.media;
  for (TStrcFileFolderTbl& entry : tree.files) declarations.DeclareFilesFromWorkFiles(entry);
  DeclareBoringDtds(tree, boringDtds);
  DeclareDataSheetPages(tree, declarations.DataSheetFolders());

  for (const TStrcFileFolderTbl& entry : tree.folders) {
    if (st.CancelFlag) return;
    if (exempt.FolderExempt(entry)) continue;
    AddFileStrcFinding(engine, {std::string(ids::kUndeclaredFolder), {entry.MNo, ReplaceAll(entry.Name, "/", "\\")}});
  }
  for (const TStrcFileFolderTbl& entry : tree.files) {
    if (st.CancelFlag) return;
    if (exempt.FileExempt(declaredFolders, entry)) continue;
    AddFileStrcFinding(engine, {std::string(ids::kUndeclaredFile), {entry.MNo, ReplaceAll(entry.Name, "/", "\\")}});
  }
}

}  // namespace varnel::engine
