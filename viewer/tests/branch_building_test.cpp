// The management-name tree of whole media and of chosen folders, built from the branch
// descriptions of each folder kind.
#include <gtest/gtest.h>

#include "medium_fixture.h"
#include "viewer/folder_branch.h"
#include "viewer/medium_paths.h"
#include "viewer/name_tree_build.h"

namespace varnel::viewer {
namespace {

using namespace testing;

std::string Basics(const std::string& folders, const std::string& number = "1") {
  return "<基礎情報><メディア番号>" + number + "</メディア番号><メディア総枚数>1</メディア総枚数><適用要領基準>土木201903-01</適用要領基準>" +
         folders + "</基礎情報>";
}

struct Medium {
  ScratchDir dir;
  std::string Root() const { return Text(dir.path()); }
  NameTreeOutcome Build(NameTree& tree, const std::string& kind = "C", const std::string& target = "",
                        std::vector<TFolderNameInfo> names = {}) const {
    const std::string index = JoinPath(Root(), kind == "C" ? "INDEX_C.XML" : "INDEX_D.XML");
    return BuildNameTree(tree, {Root(), index, target, kind, "土木201903-01", std::move(names), !target.empty()});
  }
};

TEST(NameTreeBuildTest, ConstructionMediumWithItsPlan) {
  Medium m;
  WriteManagedXml(m.dir / "INDEX_C.XML",
                  "<constdata>" + Basics("<発注図フォルダ名>DRAWINGS</発注図フォルダ名><施工計画書フォルダ名>PLAN</施工計画書フォルダ名>"
                                         "<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名>") +
                      "</constdata>");
  WriteManagedXml(m.dir / "PLAN/PLAN.XML",
                  "<plandata><施工計画書情報><シリアル番号>1</シリアル番号><施工計画書名称>計画</施工計画書名称>"
                  "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_01.PDF</施工計画書オリジナルファイル名>"
                  "<施工計画書オリジナルファイル日本語名>施工計画書.PDF</施工計画書オリジナルファイル日本語名></オリジナルファイル情報>"
                  "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_02.PDF</施工計画書オリジナルファイル名>"
                  "<施工計画書オリジナルファイル日本語名>　\r\n</施工計画書オリジナルファイル日本語名></オリジナルファイル情報>"
                  "<オリジナルファイル情報><施工計画書オリジナルファイル名>MISSING.PDF</施工計画書オリジナルファイル名></オリジナルファイル情報>"
                  "</施工計画書情報></plandata>");
  WriteDocument(m.dir / "PLAN/ORG/PLA01_01.PDF");
  WriteDocument(m.dir / "PLAN/ORG/PLA01_02.PDF");
  NameTree tree;
  const NameTreeOutcome outcome = m.Build(tree);
  // The drawings folder is declared but absent, the missing document gets no node, and a
  // title of blanks and line breaks leaves the file's own name.
  EXPECT_EQ(TreeText(tree),
            "電子成果品\n"
            "  工事管理ファイル\n"
            "  施工計画書フォルダ\n"
            "    施工計画書管理ファイル\n"
            "    施工計画書オリジナルファイルフォルダ\n"
            "      施工計画書.PDF\n"
            "      PLA01_02.PDF\n");
  EXPECT_EQ(outcome.mediaNoText, "1/1");
  EXPECT_EQ(outcome.intMediaNo, 1);
  ASSERT_TRUE(outcome.folders.has_value());
  ASSERT_EQ(outcome.folders->size(), 3u);
  EXPECT_EQ((*outcome.folders)[2].strFolderName, "PLAN/ORG");
  EXPECT_EQ((*outcome.folders)[2].strFolderNameJPN, "施工計画書オリジナルファイルフォルダ");
  const NameNode* pdf = tree.NodeAt(5);
  EXPECT_EQ(pdf->info->FullPath(), JoinPath(m.Root(), "PLAN/ORG/PLA01_01.PDF"));

  // One chosen folder: its branches only, at the top of the tree.
  NameTree plan;
  m.Build(plan, "C", "PLAN");
  EXPECT_EQ(TreeText(plan),
            "施工計画書フォルダ\n"
            "  施工計画書管理ファイル\n"
            "  施工計画書オリジナルファイルフォルダ\n"
            "    施工計画書.PDF\n"
            "    PLA01_02.PDF\n");
}

TEST(NameTreeBuildTest, MeetingOriginalsUnderEachGrouping) {
  Medium m;
  WriteManagedXml(m.dir / "INDEX_C.XML",
                  "<constdata>" + Basics("<打合せ簿フォルダ名>MEET</打合せ簿フォルダ名><打合せ簿オリジナルファイルフォルダ名>MEET/ORG</打合せ簿オリジナルファイルフォルダ名>") +
                      "</constdata>");
  const std::string entry = [](const char* file, const char* works) {
    return std::string("<打合せ簿情報><工事帳票種類>打合せ簿</工事帳票種類><打合せ簿種類>協議</打合せ簿種類><管理区分>工程</管理区分>"
                       "<オリジナルファイル情報><打合せ簿オリジナルファイル名>") + file +
           "</打合せ簿オリジナルファイル名><工種区分>" + works + "</工種区分></オリジナルファイル情報></打合せ簿情報>";
  }("MEET01_01.PDF", "<工種>掘削</工種><工種>護岸</工種>");
  const std::string ungrouped =
      "<打合せ簿情報><オリジナルファイル情報><打合せ簿オリジナルファイル名>MEET02_01.PDF</打合せ簿オリジナルファイル名></オリジナルファイル情報></打合せ簿情報>";
  WriteManagedXml(m.dir / "MEET/MEET.XML", "<meetdata>" + entry + ungrouped + "</meetdata>");
  WriteDocument(m.dir / "MEET/ORG/MEET01_01.PDF");
  WriteDocument(m.dir / "MEET/ORG/MEET02_01.PDF");
  NameTree tree;
  m.Build(tree);
  // Under the three groupings before the files, the entry without grouping values has no
  // node; under the work kinds the file stands once per kind.
  EXPECT_EQ(TreeText(tree),
            "電子成果品\n"
            "  工事管理ファイル\n"
            "  打合せ簿フォルダ\n"
            "    打合せ簿管理ファイル\n"
            "    工事帳票種類\n"
            "      打合せ簿\n"
            "        MEET01_01.PDF\n"
            "    打合せ簿種類\n"
            "      協議\n"
            "        MEET01_01.PDF\n"
            "    管理区分\n"
            "      工程\n"
            "        MEET01_01.PDF\n"
            "    工種\n"
            "      掘削\n"
            "        MEET01_01.PDF\n"
            "      護岸\n"
            "        MEET01_01.PDF\n");
}

TEST(NameTreeBuildTest, DesignMediumWithSubFoldersAndFixedNames) {
  Medium m;
  WriteManagedXml(m.dir / "INDEX_D.XML",
                  "<gyomudata>" + Basics("<報告書フォルダ名>REPORT</報告書フォルダ名><写真フォルダ名>PHOTO</写真フォルダ名>"
                                         "<図面フォルダ名>DRAWING</図面フォルダ名>", "01") +
                      "</gyomudata>");
  WriteManagedXml(m.dir / "REPORT/REPORT.XML",
                  "<reportdata><報告書ファイル情報><報告書名>報告書</報告書名><報告書ファイル名>REPORT01.PDF</報告書ファイル名>"
                  "<報告書ファイル日本語名>報告書本文.PDF</報告書ファイル日本語名></報告書ファイル情報></reportdata>");
  WriteDocument(m.dir / "REPORT/REPORT01.PDF");
  WriteManagedXml(m.dir / "PHOTO/PHOTO.XML",
                  "<photodata><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報><写真情報><写真ファイル情報>"
                  "<写真ファイル名>P0000001.JPG</写真ファイル名><写真ファイル日本語名>着手前.JPG</写真ファイル日本語名></写真ファイル情報></写真情報></photodata>");
  WriteDocument(m.dir / "PHOTO/PIC/P0000001.JPG", "jpg");
  WriteManagedXml(m.dir / "DRAWING/DRAWING.XML",
                  "<drawingdata><共通情報><サブフォルダ><追加サブフォルダ名称>ROAD01</追加サブフォルダ名称>"
                  "<追加サブフォルダ名称の概要>道路</追加サブフォルダ名称の概要></サブフォルダ></共通情報>"
                  "<図面情報><図面名>平面図</図面名><図面ファイル名>D0PL001Z.P21</図面ファイル名><格納サブフォルダ>ROAD01</格納サブフォルダ></図面情報>"
                  "</drawingdata>");
  WriteDocument(m.dir / "DRAWING/ROAD01/D0PL001Z.P21", "ISO-10303-21;");
  // Rows related to a "1" row count only while that row's path exists.
  const std::vector<TFolderNameInfo> names = {
      {"1", "DRAWING\\ROAD01", "道路の図面"}, {"2", "PHOTO\\PIC", "写真（関連）"},
      {"1", "MISSING", "なし"},               {"2", "REPORT", "使われない名前"}};
  NameTree tree;
  const NameTreeOutcome outcome = m.Build(tree, "D", "", names);
  EXPECT_EQ(TreeText(tree),
            "電子成果品\n"
            "  業務管理ファイル\n"
            "  報告書フォルダ\n"
            "    報告書管理ファイル\n"
            "    報告書本文.PDF\n"
            "  写真フォルダ\n"
            "    写真管理ファイル\n"
            "    写真（関連）\n"
            "      着手前.JPG\n"
            "  図面フォルダ\n"
            "    図面管理ファイル\n"
            "    道路の図面\n"
            "      平面図\n");
  EXPECT_EQ(outcome.intMediaNo, 1);  // leading zeros read as the number
  EXPECT_EQ(outcome.mediaNoText, "01/1");
}

TEST(NameTreeBuildTest, RegisterOriginalsAndPhotosUnderTheirClass) {
  Medium m;
  WriteManagedXml(m.dir / "INDEX_C.XML", "<constdata>" + Basics("<台帳フォルダ名>REGISTER</台帳フォルダ名>") + "</constdata>");
  const auto ledger = [](const char* division, const char* file, const char* pictures) {
    return std::string("<台帳情報><台帳資料情報><資料名>台帳</資料名>") + division + "<シリアル番号>1</シリアル番号></台帳資料情報>"
           "<オリジナルファイル情報><オリジナルファイル名>" + file + "</オリジナルファイル名>"
           "<オリジナルファイル日本語名>橋梁台帳</オリジナルファイル日本語名></オリジナルファイル情報>" + pictures + "</台帳情報>";
  };
  WriteManagedXml(m.dir / "REGISTER/REGISTER.XML",
                  "<registerdata DTD_version=\"03\"><サブフォルダ情報><台帳サブフォルダ名>ORG001</台帳サブフォルダ名>"
                  "<台帳サブフォルダ日本語名>施設台帳</台帳サブフォルダ日本語名>" +
                      ledger("<台帳管理区分-大分類>道路</台帳管理区分-大分類>", "REG00101.PDF",
                             "<着手前写真ファイル名>PRE-PIC.JPG</着手前写真ファイル名><完成写真ファイル名>POST-PIC.JPG</完成写真ファイル名>") +
                      ledger("", "REG00102.PDF", "") + "</サブフォルダ情報></registerdata>");
  for (const char* file : {"REG00101.PDF", "REG00102.PDF", "PRE-PIC.JPG", "POST-PIC.JPG"}) {
    WriteDocument(m.dir / "REGISTER/ORG001" / file);
  }
  NameTree tree;
  m.Build(tree);
  // A ledger without a class shows none of its files.
  EXPECT_EQ(TreeText(tree),
            "電子成果品\n"
            "  工事管理ファイル\n"
            "  台帳フォルダ\n"
            "    台帳管理ファイル\n"
            "    施設台帳\n"
            "      道路\n"
            "        橋梁台帳\n"
            "        PRE-PIC.JPG\n"
            "        POST-PIC.JPG\n");
  ASSERT_EQ(tree.Count(), 9u);
  EXPECT_EQ(tree.NodeAt(7)->info->FullPath(), JoinPath(m.Root(), "REGISTER/ORG001/PRE-PIC.JPG"));
}

TEST(NameTreeBuildTest, FailuresGiveAnEmptyTree) {
  {
    Medium m;
    WriteBytes(m.dir / "INDEX_C.XML", "<constdata><基礎情報/></constdata>");  // no DTD: does not load
    NameTree tree;
    BoxLog boxes;
    EXPECT_FALSE(m.Build(tree).folders.has_value());
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"管理ファイルに問題があり表示できません。"});
  }
  {
    Medium m;
    WriteManagedXml(m.dir / "INDEX_C.XML", "<constdata><基礎情報><メディア番号>1a</メディア番号></基礎情報></constdata>");
    NameTree tree;
    BoxLog boxes;
    EXPECT_FALSE(m.Build(tree).mediaNoText.has_value());  // no number of media: no message
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(tree.Empty());
  }
  {
    Medium m;
    WriteManagedXml(m.dir / "INDEX_C.XML", "<constdata>" + Basics("", "1a") + "</constdata>");
    NameTree tree;
    EXPECT_EQ(m.Build(tree).intMediaNo, 0);  // not a number
  }
}

TEST(NameTreeBuildTest, AnElementPathThatCannotBeEvaluatedEndsItsBranch) {
  Medium m;
  WriteManagedXml(m.dir / "X/X.XML", "<x><a>A.PDF</a></x>");
  WriteDocument(m.dir / "X/A.PDF");
  NameTree tree;
  BranchBuilder builder(tree, m.Root());
  BranchRule rule;
  rule.strFolderValue = "X";
  rule.strFolderLabel = "X folder";
  rule.strXmlPath = JoinPath(m.Root(), "X/X.XML");
  rule.strEntryPath = "a[";
  BoxLog boxes;
  builder.AddFolderContents(nullptr, "", rule);
  EXPECT_EQ(TreeText(tree), "X folder\n");  // the nodes built so far stay
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(boxes.boxes[0].text.empty());
}

}  // namespace
}  // namespace varnel::viewer
