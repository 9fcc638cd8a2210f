// The branch rules read management XMLs by element paths; the DTDs shipped with the
// checkers say where each element may stand. Every path of every rule must lead somewhere
// in at least one DTD of its management file, or the viewer silently shows nothing.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <map>
#include <set>

#include "medium_fixture.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "viewer/branches.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {
namespace {

using namespace testing;

const fs::path kProgram = VARNEL_BIN_DIR;

// Which elements each element of one DTD may hold.
class DtdModel {
 public:
  explicit DtdModel(const fs::path& file) {
    platform::InitXml();
    const std::string path = Text(file);
    xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(path.c_str()));
    if (dtd == nullptr) return;
    for (xmlNodePtr node = dtd->children; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_DECL) continue;
      const auto* decl = reinterpret_cast<xmlElementPtr>(node);
      Collect(decl->content, &children_[reinterpret_cast<const char*>(decl->name)]);
    }
    xmlFreeDtd(dtd);
    for (const auto& [element, held] : children_) {
      bool heldSomewhere = false;
      for (const auto& [other, names] : children_) heldSomewhere = heldSomewhere || names.contains(element);
      if (!heldSomewhere) tops_.push_back(element);
    }
  }
  // The elements no other element holds: the document element.
  const std::vector<std::string>& Tops() const { return tops_; }
  bool Loaded() const { return !children_.empty(); }
  bool Declares(const std::string& element) const { return children_.contains(element); }
  bool MayHold(const std::string& parent, const std::string& child) const {
    const auto it = children_.find(parent);
    return it != children_.end() && it->second.contains(child);
  }
  // Follows a relative path ("a/b", "../c") from the chain of elements given; empty when a
  // step leads nowhere.
  std::vector<std::string> Follow(std::vector<std::string> chain, const std::string& path) const {
    for (const std::string& step : SplitAt(path, '/')) {
      if (step == "..") {
        if (chain.size() <= 1) return {};
        chain.pop_back();
      } else if (!MayHold(chain.back(), step)) {
        return {};
      } else {
        chain.push_back(step);
      }
    }
    return chain;
  }

 private:
  static void Collect(xmlElementContentPtr content, std::set<std::string>* names) {
    if (content == nullptr) return;
    if (content->type == XML_ELEMENT_CONTENT_ELEMENT) names->insert(reinterpret_cast<const char*>(content->name));
    Collect(content->c1, names);
    Collect(content->c2, names);
  }
  std::map<std::string, std::set<std::string>> children_;
  std::vector<std::string> tops_;
};

// The DTDs the checkers know for a management file of a kind, by XMLKanriList.CSV.
std::vector<fs::path> DtdsOf(const std::string& kind, const std::string& xmlRel) {
  std::vector<fs::path> dtds;
  const auto lines = platform::ReadCp932Lines(kProgram / "CheckFile" / "XMLKanriList.CSV");
  EXPECT_TRUE(lines.has_value());
  for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
    const auto fields = platform::SplitCommaText(line);
    if (fields.size() < 5 || fields[0] != kind || platform::AsciiUpperCase(fields[1]) != platform::AsciiUpperCase(xmlRel)) {
      continue;
    }
    const fs::path dtd = kProgram / "DtdLib" / platform::AnyFileNamePart(fields[3]);
    if (std::find(dtds.begin(), dtds.end(), dtd) == dtds.end()) dtds.push_back(dtd);
  }
  return dtds;
}

// Every path a rule reads, with the chain it is taken from: the document element for the
// entry and sub-folder paths, an entry for the rest (the document element when the rule
// has no entries).
struct RulePath {
  const char* role;
  std::string path;
  bool fromEntry;
};
std::vector<RulePath> PathsOf(const BranchRule& rule) {
  std::vector<RulePath> paths;
  const bool entries = !rule.strEntryPath.empty();
  if (!rule.strSubFolderPath.empty()) paths.push_back({"sub-folder", rule.strSubFolderPath, false});
  if (entries) paths.push_back({"entries", rule.strEntryPath, false});
  if (!rule.strGroupPath.empty()) paths.push_back({"group", rule.strGroupPath, true});
  for (const auto& p : rule.arrSubFolderNamePaths) paths.push_back({"level", p, true});
  for (const auto& p : rule.arrSubFolderLabelPaths) paths.push_back({"level title", p, true});
  for (const auto& p : rule.arrFileNamePaths) paths.push_back({"file", p, entries});
  for (const auto& p : rule.arrFileLabelPaths) {
    if (!p.empty()) paths.push_back({"file title", p, entries});
  }
  return paths;
}

// Elements of editions no shipped DTD describes, which the rules still read for media that
// carry such a DTD of their own: a file valid against the shipped DTDs has none of them.
struct Undeclared {
  const char* file;
  const char* path;
};
const Undeclared kUndeclared[] = {
    {"MEET.XML", "工種区分/工種"},
    {"OTHRFLS.XML", "フォルダ名"},
    {"OPENREP.XML", "公開用成果品ファイル日本語名"},
};

bool IsUndeclared(const std::string& xmlRel, const std::string& path, const std::vector<DtdModel>& dtds) {
  for (const Undeclared& u : kUndeclared) {
    if (platform::AnyFileNamePart(xmlRel) != u.file || path != u.path) continue;
    // Not merely misplaced: no DTD of the file declares the element at all.
    for (const DtdModel& dtd : dtds) {
      if (dtd.Declares(SplitAt(path, '/').back())) return false;
    }
    return true;
  }
  return false;
}

struct FolderCase {
  const char* kind;    // table kind
  const char* folder;  // folder element of the management file
  const char* value;   // its usual value
};

// The folder elements the INDEX DTDs declare, with the XMLs behind them.
const FolderCase kFolders[] = {
    {"C", "発注図フォルダ名", "DRAWINGS"},
    {"C", "打合せ簿フォルダ名", "MEET"},
    {"C", "打合せ簿オリジナルファイルフォルダ名", "MEET/ORG"},
    {"C", "施工計画書フォルダ名", "PLAN"},
    {"C", "施工計画書オリジナルファイルフォルダ名", "PLAN/ORG"},
    {"C", "工事完成図フォルダ名", "DRAWINGF"},
    {"C", "完成図フォルダ名", "DRAWINGF"},
    {"C", "写真フォルダ名", "PHOTO"},
    {"C", "台帳フォルダ名", "REGISTER"},
    {"C", "地質データフォルダ名", "BORING"},
    {"C", "その他フォルダ名", "OTHRS"},
    {"D", "報告書フォルダ名", "REPORT"},
    {"D", "報告書オリジナルファイルフォルダ名", "REPORT/ORG"},
    {"D", "図面フォルダ名", "DRAWING"},
    {"D", "写真フォルダ名", "PHOTO"},
    {"D", "測量データフォルダ名", "SURVEY"},
    {"D", "地質データフォルダ名", "BORING"},
    {"D", "台帳フォルダ名", "REGISTER"},
    {"D", "公開用成果品フォルダ名", "OPENREP"},
};

TEST(BranchRulesDtdTest, EveryElementPathStandsInADtdOfItsFile) {
  const std::string root = "ROOT";
  std::set<std::string> checkedFiles;
  for (const FolderCase& c : kFolders) {
    const FolderElement folder = MakeFolderElement(c.folder, c.value);
    for (const BranchRule& rule : BranchesFor(folder, root, c.kind, "土木201903-01")) {
      if (rule.strXmlPath.empty()) continue;
      const std::string xmlRel = platform::ToWindowsPath(fs::path(rule.strXmlPath).lexically_relative(root));
      const std::vector<fs::path> dtdFiles = DtdsOf(c.kind, xmlRel);
      ASSERT_FALSE(dtdFiles.empty()) << c.folder << ": no DTD ships for " << xmlRel;
      checkedFiles.insert(std::string(c.kind) + " " + xmlRel);
      std::vector<DtdModel> dtds;
      for (const fs::path& file : dtdFiles) {
        dtds.emplace_back(file);
        ASSERT_TRUE(dtds.back().Loaded()) << file;
      }
      for (const RulePath& p : PathsOf(rule)) {
        bool found = false;
        for (const DtdModel& dtd : dtds) {
          for (const std::string& top : dtd.Tops()) {
            std::vector<std::string> chain = {top};
            if (p.fromEntry) chain = dtd.Follow(chain, rule.strEntryPath);
            if (!chain.empty() && !dtd.Follow(chain, p.path).empty()) found = true;
          }
        }
        EXPECT_TRUE(found || IsUndeclared(xmlRel, p.path, dtds)) << c.kind << " " << c.folder << " → " << xmlRel << ": " << p.role << " path \"" << p.path
                           << "\" leads nowhere in its DTDs";
      }
    }
  }
  EXPECT_GE(checkedFiles.size(), 20u);
}

}  // namespace
}  // namespace varnel::viewer
