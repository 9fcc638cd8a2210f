// The node operations of the management-name tree and the explorer tree.
#include <gtest/gtest.h>

#include "medium_fixture.h"
#include "viewer/explorer_tree.h"
#include "viewer/name_tree.h"

namespace varnel::viewer {
namespace {

using namespace testing;

NameNode* Named(NameTree& tree, NameNode* parent, const std::string& text, const std::string& path) {
  NameNode* node = tree.AddChild(parent, text);
  AttachFileInfo(node, path);
  return node;
}

TEST(NameTreeTest, AttachedPathsSplitIntoFolderAndName) {
  NameTree tree;
  NameNode* top = Named(tree, nullptr, "電子成果品", "/media/cd");
  NameNode* second = Named(tree, top, "b", "/media/cd/PLAN");
  NameNode* first = tree.AddChild(top, "c");
  AttachFileInfo(first, "/media/cd/PLAN/PLAN.XML");
  EXPECT_EQ(top->info->strFileName, "cd");
  EXPECT_EQ(top->info->strPath, "/media/");
  EXPECT_EQ(second->info->FullPath(), "/media/cd/PLAN");
  EXPECT_EQ(first->info->intNo, 1);
  EXPECT_EQ(tree.Count(), 3u);
  EXPECT_EQ(tree.NodeAt(1), second);
  NameTree root;
  EXPECT_EQ(Named(root, nullptr, "x", "/")->info->strFileName, "");  // a root has no file name
}

TEST(NameTreeTest, AddNodePathFindsOrMakesEachComponent) {
  NameTree tree;
  // An empty tree gets a top node for the whole path.
  NameNode* top = AddNodePath(tree, nullptr, "REPORT", "/m/REPORT", false, false, "報告書フォルダ");
  EXPECT_EQ(TreeText(tree), "報告書フォルダ\n");
  // REPORT/ORG: the REPORT node is found by its file name, ORG is made under it.
  NameNode* org = AddNodePath(tree, nullptr, "REPORT\\ORG", "/m/REPORT/ORG", false, false, "報告書オリジナルファイルフォルダ");
  EXPECT_EQ(org->parent, top);
  EXPECT_EQ(org->info->FullPath(), "/m/REPORT/ORG");
  // A listed entry named like the folder itself is that folder.
  EXPECT_EQ(AddNodePath(tree, org, "ORG", "", false, true, ""), org);
  // Without a full path a new node appends its component to its parent's path.
  NameNode* file = AddNodePath(tree, org, "REP01_01.DOCX", "", false, true, "");
  EXPECT_EQ(file->info->FullPath(), "/m/REPORT/ORG/REP01_01.DOCX");
  EXPECT_EQ(file->text, "REP01_01.DOCX");
  // With stop set, the start node standing for the first component ends the walk.
  EXPECT_EQ(AddNodePath(tree, org, "ORG/../X", "", true, false, ""), org);
  EXPECT_EQ(AddNodePath(tree, top, "工種/掘削", "/m/REPORT", false, false, "")->parent->text, "工種");
  EXPECT_EQ(TreeText(tree),
            "報告書フォルダ\n"
            "  報告書オリジナルファイルフォルダ\n"
            "    REP01_01.DOCX\n"
            "  工種\n"
            "    掘削\n");
}

TEST(NameTreeTest, FindNodeByPathWalksFileNames) {
  NameTree tree;
  NameNode* top = Named(tree, nullptr, "電子成果品", "/m");
  Named(tree, top, "工事管理ファイル", "/m/INDEX_C.XML");
  NameNode* plan = Named(tree, top, "施工計画書フォルダ", "/m/PLAN");
  NameNode* planXml = Named(tree, plan, "施工計画書管理ファイル", "/m/PLAN/PLAN.XML");
  NameTreeAccess access;
  struct Case {
    std::string path;
    bool startItself;
    NameNode* found;
  };
  const std::vector<Case> cases = {
      {"\\PLAN\\PLAN.XML", false, planXml},
      {"PLAN/PLAN.XML", false, planXml},
      {"../PLAN/plan.xml", false, planXml},  // "../" dropped; letter case of the medium's home system
      {"m/PLAN", true, plan},                // the start node itself first
      {"m/PLAN", false, nullptr},
      {"\\PLAN\\MISSING.XML", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNodeByPath(top, false, c.path, c.startItself, access), c.found) << c.path;
}

TEST(ExplorerTreeTest, ListsOnDemandFoldersFirstWithoutHiddenEntries) {
  ScratchDir medium;
  WriteBytes(medium / "INDEX_C.XML", "x");
  WriteBytes(medium / ".hidden", "x");
  WriteBytes(medium / "PLAN/PLAN.XML", "x");
  WriteBytes(medium / "PLAN/ORG/PLA01_01.PDF", "x");
  WriteBytes(medium / "CORV/A.TXT", "x");
  ExplorerTree tree(medium.path(), "電子成果品");
  std::vector<std::string> top;
  for (const auto& child : tree.Children(tree.Root())) top.push_back(child->text);
  EXPECT_EQ(top, (std::vector<std::string>{"CORV", "PLAN", "INDEX_C.XML"}));
  EXPECT_EQ(tree.FirstListedContaining("INDEX_")->path, medium / "INDEX_C.XML");
  EXPECT_EQ(tree.FirstListedContaining("PLAN", ".XML"), nullptr);  // not listed yet

  ExplorerTreeAccess access{tree};
  EXPECT_EQ(FindNodeByPath(tree.Root(), false, "\\PLAN\\ORG\\PLA01_01.PDF", false, access), nullptr);
  ExplorerNode* pdf = FindNodeByPath(tree.Root(), true, "\\plan\\ORG\\PLA01_01.PDF", false, access);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->path, medium / "PLAN/ORG/PLA01_01.PDF");
  EXPECT_EQ(tree.FirstListedContaining("PLAN", ".XML")->path, medium / "PLAN/PLAN.XML");
}

}  // namespace
}  // namespace varnel::viewer
