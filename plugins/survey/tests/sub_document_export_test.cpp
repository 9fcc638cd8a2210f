// A survey sub-document through real plug-in loads: the folder check of each result
// group against SurvPathFile.BIN, the value and name rows, the work files, and the
// existence check over the folder list of SURVEY.
#include <gtest/gtest.h>

#include <algorithm>

#include "shared/record_layouts.h"
#include "survey_stage.h"

namespace varnel::survey {
namespace {

using testing::Element;
using testing::Finding;
using testing::Findings;
using testing::Sorted;
using testing::SurveyStage;

using Dumped = std::vector<std::map<std::string, std::string>>;
const std::string kKtn = "SURVEY\\KITEN\\SURV_KTN.XML";

// Builds one result group as XML lines. The files argument takes finished File() lines, not bare
// names; after goes behind them but inside the group, so schema and code list names there fall
// under the group's folders.
std::vector<std::string> Group(const std::string& kind, const std::string& result, const std::vector<std::string>& files,
                               const std::vector<std::string>& after = {}) {
  // No 測量細区分フォルダ名 is written, hence Idx3 0 and an empty Folder3 in the expected folder records.
  // Opening tags take an IDX too: group tag 1, folders 2 and 3, title 4, file tag 5, file name 6.
  std::vector<std::string> lines = {"<測量成果情報>", Element("測量区分フォルダ名", kind),
                                    Element("測量成果区分フォルダ名", result), Element("測量成果名称", "成果")};
  lines.insert(lines.end(), files.begin(), files.end());
  lines.insert(lines.end(), after.begin(), after.end());
  lines.push_back("</測量成果情報>");
  return lines;
}
// Metadata names come right after the result name because the rules test them against the result
// file read before them.
std::vector<std::string> File(const std::string& name, const std::vector<std::string>& metadata = {}) {
  std::vector<std::string> lines = {"<測量成果ファイル情報>", Element("測量成果ファイル名", name)};
  for (const auto& m : metadata) lines.push_back(Element("メタデータファイル名", m));
  lines.push_back("</測量成果ファイル情報>");
  return lines;
}

// Stages one sub-document with a declared group, an undeclared one and one whose kind is in lower
// case. Parsing is left to the tests, so they can restage the guideline or the document first.
class SubDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.WriteVersionKanri({{"SURVEY\\SURVEY.XML", "R0712"}, {kKtn, "R0712"}});
    stage.StageSurveyGuideline("土木202512-01");
    // Declares two folders: KITEN/DATA covers group 1, while KITEN/WORK of group 2 is absent and
    // so draws 140 rows.
    stage.WriteWorkFile("SurvPathFile.BIN", {shared::Encode(shared::SurvPathRecord{"測量成果フォルダパス名", "SURVEY/KITEN/DATA"}),
                                             shared::Encode(shared::SurvPathRecord{"その他データフォルダパス名", "SURVEY/KITEN/OTHRS"})});
    // Elements: group 1 at 1-6, group 2 at 7-15, group 3 at 16-23.
    stage.StageSubDocument(kKtn, testing::Join({
        Group("KITEN", "DATA", File("KJ1D2001.XML")),
        Group("KITEN", "WORK", File("KJ1D1001.PDF", {"KJ1D1001.XML"}),
              {Element("XMLスキーマファイル名", "SCHM001.XSD"), Element("コードリストファイル名", "CODE001.XML")}),
        Group("kiten", "OTHRS", testing::Join({File("KJ1D2001.XML"), File("KJ1E2001.XML")})),
    }));
  }
  SurveyStage stage;
};

// An undeclared group gets three 140 rows, the third with IDX 0 without 測量細区分フォルダ名;
// the companion PDF of another group saves KJ1D2001.XML in the folder KITEN.
TEST_F(SubDocument, FolderChecksValueRowsAndNamesAfterTheWalk) {
  const auto r = stage.Parse("TriskD", "MSXMLParsingSurveyOther", kKtn);
  EXPECT_EQ(r.status, "") << r.errors;
  EXPECT_EQ(r.errors, "");
  // Sorting both sides frees the row order, but a missing or doubled row still fails. IDX 21 gets
  // 160 because group 1 already listed KJ1D2001.XML at IDX 6; that one draws no row thanks to
  // KJ1D1001.PDF at IDX 12. The kiten/OTHRS group gets 140 although KITEN/OTHRS is declared.
  EXPECT_EQ(Sorted(Findings(stage.Rows())),
            Sorted({
                {kKtn, 8, "測量区分フォルダ名", "KITEN", 140},
                {kKtn, 9, "測量成果区分フォルダ名", "WORK", 140},
                {kKtn, 0, "測量細区分フォルダ名", "", 140},
                {kKtn, 13, "メタデータファイル名", "KJ1D1001.XML", 250},
                {kKtn, 17, "測量区分フォルダ名", "kiten", 100},
                {kKtn, 17, "測量区分フォルダ名", "kiten", 2},  // lower case in a kind-3 element
                {kKtn, 17, "測量区分フォルダ名", "kiten", 140},
                {kKtn, 18, "測量成果区分フォルダ名", "OTHRS", 140},
                {kKtn, 0, "測量細区分フォルダ名", "", 140},
                {kKtn, 21, "測量成果ファイル名", "KJ1D2001.XML", 160},
                {kKtn, 21, "測量成果ファイル名", "KJ1D2001.XML", 150},  // the folder kiten has no list rows
                {kKtn, 23, "測量成果ファイル名", "KJ1E2001.XML", 150},
            }));
  // Names with findings are recorded too, so IDX 21 and 23 appear here. Path joins the group's
  // folder names as written with the file name, without SURVEY; the metadata name stays out of
  // this list.
  EXPECT_EQ(stage.Dump("SurvFile", "Surv_KTN_FNameFile.BIN"),
            (Dumped{{{"MNO", "1"}, {"IDX", "6"}, {"FOUND", "0"}, {"Path", "KITEN\\DATA\\KJ1D2001.XML"}},
                    {{"MNO", "1"}, {"IDX", "12"}, {"FOUND", "0"}, {"Path", "KITEN\\WORK\\KJ1D1001.PDF"}},
                    {{"MNO", "1"}, {"IDX", "21"}, {"FOUND", "0"}, {"Path", "kiten\\OTHRS\\KJ1D2001.XML"}},
                    {{"MNO", "1"}, {"IDX", "23"}, {"FOUND", "0"}, {"Path", "kiten\\OTHRS\\KJ1E2001.XML"}}}));
  EXPECT_EQ(stage.Dump("SurvFile", "Surv_KTN_XmlSchFile.BIN"),
            (Dumped{{{"MNO", "1"}, {"IDX", "14"}, {"FOUND", "0"}, {"Path", "KITEN\\WORK\\SCHM001.XSD"}}}));
  EXPECT_EQ(stage.Dump("SurvFolder", "Surv_KTN_FolderFile.BIN"),
            (Dumped{{{"MNO", "1"}, {"Idx1", "2"}, {"Idx2", "3"}, {"Idx3", "0"}, {"Folder1", "KITEN"}, {"Folder2", "DATA"}, {"Folder3", ""}, {"Reserved", ""}},
                    {{"MNO", "1"}, {"Idx1", "8"}, {"Idx2", "9"}, {"Idx3", "0"}, {"Folder1", "KITEN"}, {"Folder2", "WORK"}, {"Folder3", ""}, {"Reserved", ""}},
                    {{"MNO", "1"}, {"Idx1", "17"}, {"Idx2", "18"}, {"Idx3", "0"}, {"Folder1", "kiten"}, {"Folder2", "OTHRS"}, {"Folder3", ""}, {"Reserved", ""}}}));
}

// A file found on medium 2 gets FOUND 2; a missing one keeps FOUND 0 and gets its code.
TEST_F(SubDocument, ExistenceOfEveryListedFile) {
  ASSERT_EQ(stage.Parse("TriskD", "MSXMLParsingSurveyOther", kKtn).status, "");
  // Replacing the store drops the rows of the parse, so the comparison below sees only those of
  // the existence check. The work files written by the parse remain and feed that check.
  std::filesystem::remove(stage.Store());
  ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
  // An entry holds a medium number, an asterisk and a path below SURVEY. Lower-case kj1d2001.xml
  // still matches IDX 6, but not IDX 21, whose folders differ.
  const std::string list = "<1*KITEN\\DATA\\kj1d2001.xml><2*KITEN\\WORK\\KJ1D1001.PDF><1*KITEN\\WORK\\SCHM001.XSD>";
  const auto r = stage.Exists("TriskD", "FileExistsCheckSurv", kKtn, list, 2);
  EXPECT_EQ(r.result, 0) << r.errors;
  EXPECT_EQ(Sorted(Findings(stage.Rows())), Sorted({
                                                {kKtn, 13, "メタデータファイル名", "KITEN\\WORK\\KJ1D1001.XML", 260},
                                                {kKtn, 15, "コードリストファイル名", "KITEN\\WORK\\CODE001.XML", 230},
                                                {kKtn, 21, "測量成果ファイル名", "kiten\\OTHRS\\KJ1D2001.XML", 170},
                                                {kKtn, 23, "測量成果ファイル名", "kiten\\OTHRS\\KJ1E2001.XML", 170},
                                            }));
  std::vector<std::string> found;
  for (const auto& rec : stage.Dump("SurvFile", "Surv_KTN_FNameFile.BIN")) found.push_back(rec.at("FOUND"));
  // The records stand for IDX 6, 12, 21 and 23: medium 1, medium 2, then two not found.
  EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "0", "0"}));
  EXPECT_EQ(stage.Dump("SurvFile", "Surv_KTN_XmlSchFile.BIN").at(0).at("FOUND"), "1");
  // A path the plug-in has no lists for reads nothing.
  const auto none = stage.Exists("TriskA", "FileExistsCheckSurv", "SURVEY\\SGTN\\SURV_SGT.XML", list, 2);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.count, 0);
}

// TriskD takes no metadata name under a naming edition other than R0603 and R0712.
TEST_F(SubDocument, TriskDUnderH3003NamesRefusesEveryMetadataName) {
  stage.StageSurveyGuideline("土木201803-01");
  // The metadata name is element 7 of this single group. Its folder KITEN/DATA is declared in
  // SetUp, which keeps 140 rows out of the result.
  stage.StageSubDocument(kKtn, Group("KITEN", "DATA", File("KJ1A4001.TIF", {"KJ1A4001.XML"})));
  EXPECT_EQ(stage.Parse("TriskD", "MSXMLParsingSurveyOther", kKtn).status, "");
  EXPECT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{kKtn, 7, "メタデータファイル名", "KJ1A4001.XML", 250}}));
  std::filesystem::remove(stage.Store());
  ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
  // The document staged above is parsed again under another guideline, so the naming edition alone
  // makes the 250 row disappear.
  stage.StageSurveyGuideline("土木202403-01");
  EXPECT_EQ(stage.Parse("TriskD", "MSXMLParsingSurveyOther", kKtn).status, "");
  EXPECT_TRUE(stage.Rows().empty());
}

}  // namespace
}  // namespace varnel::survey
