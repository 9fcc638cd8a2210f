// The management-name trees of the sample media, built with the tables shipped beside
// the viewer: every document the samples' management files list and hold is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fake_screen.h"
#include "medium_fixture.h"
#include "platform/upper_case.h"
#include "viewer/explorer_tree.h"
#include "viewer/messages.h"
#include "viewer/medium_paths.h"
#include "viewer/name_tree_build.h"
#include "viewer/start_up.h"
#include "viewer/text_decoding.h"
#include "viewer/viewer_tables.h"

namespace varnel::viewer {
namespace {

using namespace testing;

struct SampleLists {
  std::string root;
  IndexLookup index;
  ChoiceLists lists;
};
SampleLists LoadSample(const std::string& sample) {
  SampleLists s;
  s.root = Text(fs::path(VARNEL_SOURCE_DIR) / "samples" / sample / "medium");
  s.index = ExistsIndex(WithTrailingSeparator(s.root), "C");
  EXPECT_TRUE(s.index.found) << sample;
  BoxLog boxes;
  EXPECT_EQ(LoadList({QUILLMAR_DIR, s.root, "C", s.index.indexFilePath, ""}, &s.lists), LoadListOutcome::Built) << sample;
  EXPECT_TRUE(boxes.boxes.empty()) << sample;
  return s;
}

std::string SampleTree(const std::string& sample) {
  const SampleLists s = LoadSample(sample);
  const std::string& root = s.root;
  const IndexLookup& index = s.index;
  const ChoiceLists& lists = s.lists;
  BoxLog boxes;
  NameTree tree;
  BuildNameTree(tree, {root, index.indexFilePath, "", lists.listKind, lists.standardEdition, lists.arrFolderNameInfo, false});
  EXPECT_TRUE(boxes.boxes.empty()) << sample << ": " << boxes.Texts().front();
  return TreeText(tree);
}

TEST(SampleTreesTest, RegisterOriginalsAndOtherFolders) {
  // The register's original stands in its sub-folder under the 大分類 of its 台帳資料情報.
  EXPECT_EQ(SampleTree("construction-folders"),
            "電子成果品\n"
            "  工事管理ファイル\n"
            "  打合せ簿フォルダ\n"
            "    打合せ簿管理ファイル\n"
            "    工事帳票種類\n"
            "      打合せ簿\n"
            "        M0001_01.PDF\n"
            "      段階確認書\n"
            "        M0002_01.PDF\n"
            "    打合せ簿種類\n"
            "      承諾\n"
            "        M0001_01.PDF\n"
            "      確認\n"
            "        M0002_01.PDF\n"
            "    管理区分\n"
            "      施工管理\n"
            "        M0002_01.PDF\n"
            "  施工計画書フォルダ\n"
            "    施工計画書管理ファイル\n"
            "    施工計画書オリジナルファイルフォルダ\n"
            "      PLA01_01.PDF\n"
            "  台帳フォルダ\n"
            "    台帳管理ファイル\n"
            "    施設台帳\n"
            "      河川\n"
            "        REG00101.PDF\n"
            "  その他フォルダ\n"
            "    その他管理ファイル\n"
            "    品質管理\n"
            "      TEST0001.PDF\n"
            "    TS出来形管理\n"
            "      TS施工管理データ01\n");
}

TEST(SampleTreesTest, SurveyResultsAndDocuments) {
  // Each result file below the class and sub-class folders of its 測量成果情報.
  EXPECT_EQ(SampleTree("design-survey"),
            "電子成果品\n"
            "  業務管理ファイル\n"
            "  測量データフォルダ\n"
            "    測量情報管理ファイル\n"
            "    基準点測量サブフォルダ\n"
            "      基準点測量成果管理ファイル\n"
            "      DATA\n"
            "        KTN_1\n"
            "          KJ1A4001.DAT\n"
            "      OTHRS\n"
            "        KOTJ2001.PDF\n"
            "    水準測量サブフォルダ\n"
            "      水準測量成果管理ファイル\n"
            "      DATA\n"
            "        SJN_1\n"
            "          SJ1D2001.DAT\n"
            "          SJ1D1001.PDF\n"
            "    ドキュメントサブフォルダ\n"
            "      ドキュメント管理ファイル\n"
            "      SPECP001.PDF\n");
}

TEST(SampleTreesTest, BoringSitesWithTheirListsAndSheets) {
  // The ground tests' lists lie in TEST, each site's data sheets in the site's folder.
  EXPECT_EQ(SampleTree("design-boring"),
            "電子成果品\n"
            "  業務管理ファイル\n"
            "  地質データフォルダ\n"
            "    地質情報管理ファイル\n"
            "    ボーリング交換用データフォルダ\n"
            "      BED0001.XML\n"
            "      BED0002.XML\n"
            "    電子柱状図フォルダ\n"
            "      BRG0001.PDF\n"
            "      BRG0002.PDF\n"
            "    コア写真フォルダ\n"
            "      コア写真管理ファイル\n"
            "      C0001001.JPG\n"
            "      C0002001.JPG\n"
            "    土質試験及び地盤調査フォルダ\n"
            "      土質試験及び地盤調査管理ファイル\n"
            "      STB0001.PDF\n"
            "      STB0001.XML\n"
            "      BRG0001\n"
            "        TS001001.PDF\n"
            "        TS001001.XML\n"
            "    その他の地質・土質調査成果フォルダ\n"
            "      その他管理ファイル\n"
            "      検定結果\n");
}

// Every management file of the sets is offered in the list, one item per file.
TEST(SampleTreesTest, ManagementFileListsOfTheSets) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(LoadSample("construction-folders").lists.xmlItems,
            (Items{"", "工事管理ファイル［INDEX_C.XML］", "打合せ簿管理ファイル［MEET.XML］", "施工計画書管理ファイル［PLAN.XML］",
                   "完成図管理ファイル［DRAWINGF.XML］", "写真管理ファイル［PHOTO.XML］", "地質情報管理ファイル［BORING.XML］",
                   "コア写真管理ファイル［COREPIC.XML］", "その他の地質・土質調査成果管理ファイル［OTHRFLS.XML］",
                   "土質試験及び地盤調査管理ファイル［GRNDTST.XML］", "その他管理ファイル［OTHRS.XML］",
                   "台帳管理ファイル［REGISTER.XML］"}));
  EXPECT_EQ(LoadSample("design-survey").lists.xmlItems,
            (Items{"", "業務管理ファイル［INDEX_D.XML］", "報告書管理ファイル［REPORT.XML］", "図面管理ファイル［DRAWING.XML］",
                   "写真管理ファイル［PHOTO.XML］", "地質情報管理ファイル［BORING.XML］", "コア写真管理ファイル［COREPIC.XML］",
                   "その他の地質・土質調査成果管理ファイル［OTHRFLS.XML］", "土質試験及び地盤調査管理ファイル［GRNDTST.XML］",
                   "台帳管理ファイル［REGISTER.XML］", "公開用成果品管理ファイル［OPENREP.XML］", "測量情報管理ファイル［SURVEY.XML］",
                   "基準点測量成果管理ファイル［SURV_KTN.XML］", "水準測量成果管理ファイル［SURV_SJN.XML］",
                   "地形測量及び写真測量成果管理ファイル［SURV_CHI.XML］", "三次元点群測量成果管理ファイル［SURV_SGT.XML］",
                   "路線測量成果管理ファイル［SURV_RSN.XML］", "河川測量成果管理ファイル［SURV_KSN.XML］",
                   "用地測量成果管理ファイル［SURV_YCH.XML］", "その他の応用測量管理ファイル［SURV_OYO.XML］",
                   "ドキュメント管理ファイル［SURV_DOC.XML］"}));
}

// The media of the samples: a folder holding a management file, below each sample.
std::vector<fs::path> SampleMedia() {
  std::vector<fs::path> media;
  for (const auto& sample : fs::directory_iterator(fs::path(VARNEL_SOURCE_DIR) / "samples")) {
    for (const auto& folder : fs::directory_iterator(sample.path())) {
      if (fs::exists(folder.path() / "INDEX_C.XML") || fs::exists(folder.path() / "INDEX_D.XML")) media.push_back(folder.path());
    }
  }
  std::sort(media.begin(), media.end());
  return media;
}

// The names of the management files of a table kind, as the shipped table lists them.
std::set<std::string> ManagementFileNames(const std::string& listKind) {
  std::set<std::string> names;
  std::istringstream table(ReadBytes(fs::path(QUILLMAR_DIR) / "ManageXMLList.csv"));
  for (std::string line; std::getline(table, line);) {
    const auto fields = TableFields(line);
    if (fields.size() >= 2 && fields[0] == listKind) names.insert(fields[1]);
  }
  return names;
}

void Walk(ExplorerTree& tree, ExplorerNode* node, std::vector<ExplorerNode*>* files) {
  for (const auto& child : tree.Children(node)) {
    if (child->isFolder) {
      Walk(tree, child.get(), files);
    } else {
      files->push_back(child.get());
    }
  }
}

// In the explorer view of every sample, each document opens as the document it is, and each
// DTD, other text file and XML that is no management file is shown as its text when selected
// (a text file when activated too): no box for any of them, least of all one that calls it a
// damaged management file.
TEST(SampleTreesTest, DtdsAndOriginalsOfEverySampleOpenWithoutABox) {
  const std::vector<fs::path> media = SampleMedia();
  ASSERT_GE(media.size(), 30u);
  for (const fs::path& medium : media) {
    SCOPED_TRACE(Text(medium));
    FakeScreen screen;
    Viewer viewer(screen, QUILLMAR_DIR, Text(medium), "C");
    screen.viewer = &viewer;
    {
      BoxLog opening;  // a damaged management file of a broken sample may say so
      viewer.FirstActivate();
      viewer.SwitchDisplay(true);
    }
    ASSERT_NE(viewer.Explorer(), nullptr);
    const std::set<std::string> managementFiles = ManagementFileNames(viewer.Lists().listKind);
    std::vector<ExplorerNode*> files;
    Walk(*viewer.Explorer(), viewer.Explorer()->Root(), &files);
    int checked = 0;
    for (ExplorerNode* file : files) {
      const std::string name = platform::AsciiUpperCase(file->text);
      const bool xml = ExtensionOf(name) == ".XML";
      const bool text = IsTextKind(ExtensionOf(name));
      if (xml && managementFiles.contains(name)) continue;
      ++checked;
      const std::size_t pages = screen.pages.size(), opened = screen.opened.size();
      BoxLog boxes;
      screen.SelectExplorerNode(file);
      if (!xml) viewer.ExplorerNodeActivated(file);
      EXPECT_TRUE(boxes.boxes.empty()) << file->text << ": " << boxes.Texts().front();
      if (xml) {
        EXPECT_EQ(screen.pages.size(), pages + 1) << file->text;
      } else if (text) {
        EXPECT_EQ(screen.pages.size(), pages + 2) << file->text;
        EXPECT_EQ(screen.opened.size(), opened) << file->text;
      } else {
        EXPECT_EQ(screen.opened.size(), opened + 1) << file->text;
      }
    }
    EXPECT_GT(checked, 0);  // every medium holds its DTDs
  }
}

}  // namespace
}  // namespace varnel::viewer
