// The name rules of the survey sub-documents per plug-in and naming edition: schemas and
// code lists, metadata names, result files against the list and the companion PDFs, and
// a result-file list that cannot be had.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "survey/sub_document_rules.h"
#include "survey/sub_documents.h"

namespace varnel::survey {
namespace {

const std::array<const SurveyTraits*, 4> kPlugins = {&kTriskA, &kTriskB, &kTriskC, &kTriskD};
const SubDocument* Kiten(const SurveyTraits& t) { return FindSubDocument(t, "SURVEY\\KITEN\\SURV_KTN.XML"); }

TEST(SubDocumentRules, NamingEditionPerPlugin) {
  EXPECT_EQ(SurveyNamingEdition(kTriskD, "土木202512-01"), "R0712");
  EXPECT_EQ(SurveyNamingEdition(kTriskB, "土木202512-01"), "");
  EXPECT_EQ(SurveyNamingEdition(kTriskB, "土木202003-01"), "R0303");
  EXPECT_EQ(SurveyNamingEdition(kTriskA, "土木202003-01"), "");
  EXPECT_EQ(SurveyNamingEdition(kTriskA, "土木201803-01"), "H3003");
  EXPECT_EQ(SurveyNamingEdition(kTriskC, "土木200812-01"), "");
  EXPECT_EQ(SurveyNamingEdition(kTriskC, " 土木202403-01"), "");
  EXPECT_EQ(SurvFileFormatListName(""), "SurvFileFormatListH2012.csv");
  EXPECT_EQ(FindSubDocument(kTriskA, "SURVEY\\SGTN\\SURV_SGT.XML"), nullptr);
  EXPECT_NE(FindSubDocument(kTriskB, "SURVEY\\SGTN\\SURV_SGT.XML"), nullptr);
}

TEST(SubDocumentRules, SchemaAndCodeListNames) {
  EXPECT_TRUE(IsSchemaFileName("SCHMA01.XSD"));
  EXPECT_FALSE(IsSchemaFileName("SCHM001.XML"));
  EXPECT_FALSE(IsSchemaFileName("SCHM000.XSD"));
  EXPECT_TRUE(IsCodeListFileName("CODE001.XML"));
  EXPECT_FALSE(IsCodeListFileName("CODE001.XSD"));
  EXPECT_FALSE(IsCodeListFileName("code001.xml"));
}

// A metadata name after a result file: the code of each plug-in and naming edition.
TEST(SubDocumentRules, MetadataNamesPerPluginAndNamingEdition) {
  struct Case {
    std::string result, metadata, naming;
    std::array<bool, 4> passes;  // TriskA, TriskB, TriskC, TriskD
  };
  const std::vector<Case> cases = {
      {"KJ1A4001.TIF", "KJ1A4001.XML", "R0603", {true, true, true, true}},
      {"KJ1A4001.TIF", "KJ1A4001.XML", "R0712", {true, true, true, true}},
      {"KJ1A4001.TIF", "KJ1A4001.XML", "H3003", {true, true, true, false}},
      {"KJ1A4001.TIF", "KJ1A4001.XML", "", {true, true, true, false}},
      {"KJ2A4001.TIF", "KJ1A4001.XML", "R0712", {false, false, false, false}},
      {"CV1B3001.TIF", "CV1B3001.XML", "H3003", {true, false, false, false}},
      {"CV1B3001.TIF", "CV1B3001.XML", "H2803", {false, false, false, false}},
      {"CV1B7001.TIF", "CV1B7001.XML", "R0603", {false, false, true, true}},
      {"CV1B8001.TIF", "CV1B8001.XML", "R0712", {false, false, false, true}},
      {"OT1ZZ001.DAT", "OT1ZZ001.XML", "R0712", {true, true, true, true}},
      {"OT1ZZ001.DAT", "OT1ZZ000.XML", "R0712", {false, false, false, false}},
      {"OTaZZ001.DAT", "OTaZZ001.XML", "R0712", {false, false, false, false}},
      {"KJ1A4001.TIF", "KJ1A4001.XSD", "R0712", {false, false, false, false}},
  };
  for (const Case& c : cases) {
    for (std::size_t p = 0; p < kPlugins.size(); ++p) {
      SubDocumentRules r(*kPlugins[p], Kiten(*kPlugins[p]));
      r.namingEdition = c.naming;
      r.results.push_back({1, "KITEN", "DATA", c.result});
      EXPECT_EQ(IsMetaDataFileName(r, c.metadata), c.passes[p])
          << kPlugins[p]->plugin << " " << c.naming << " " << c.metadata;
    }
  }
}

// Results and metadata through the value rule: code lists and schemas listed as results
// are no results, so the metadata that follows them is not tested.
TEST(SubDocumentRules, ResultFileFlagAndRepeats) {
  SubDocumentRules r(kTriskD, Kiten(kTriskD));
  r.namingEdition = "R0712";
  std::vector<int> own;
  r.appendOwn = [&](std::string_view, std::string_view, int code) { own.push_back(code); };
  const auto result = [&](const char* name) {
    r.results.push_back({1, "KITEN", "DATA", name});
    return CheckSurveyOtherValue(r, "測量成果ファイル名", name);
  };
  EXPECT_EQ(CheckSurveyOtherValue(r, "メタデータファイル名", "KJ1A4001.XML"), -1);  // no result yet
  EXPECT_EQ(result("KJ1A4001.TIF"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "メタデータファイル名", "KJ1A4001.XML"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "メタデータファイル名", "kj1a4001.xml"), 240);  // repeat, also a bad name
  EXPECT_EQ(result("kj1a4001.tif"), 160);
  EXPECT_EQ(result("CODE001.XML"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "メタデータファイル名", "ZZZ.TXT"), -1);  // not tested
  EXPECT_EQ(result("CODE001.XML"), -1);                                       // no repeat either
  EXPECT_EQ(CheckSurveyOtherValue(r, "XMLスキーマファイル名", "SCHM001.XML"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "XMLスキーマファイル名", "SCHM001.XML"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "コードリストファイル名", "CODE000.XML"), -1);
  EXPECT_EQ(own, (std::vector<int>{250, 190, 190, 220}));
  EXPECT_EQ(CheckSurveyOtherValue(r, "測量区分フォルダ名", "KITEN"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "測量区分フォルダ名", "kiten"), 100);
  EXPECT_EQ(CheckSurveyOtherValue(r, "測量成果区分フォルダ名", "OTHRS"), -1);
  EXPECT_EQ(CheckSurveyOtherValue(r, "測量成果区分フォルダ名", "data"), 110);
  SubDocumentRules outside(kTriskA, FindSubDocument(kTriskA, "SURVEY\\SGTN\\SURV_SGT.XML"));
  EXPECT_EQ(CheckSurveyOtherValue(outside, "測量区分フォルダ名", "SGTN"), 100);
}

class ResultFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("varnel_survlist_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void WriteList(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  // Whether each result file of one sub-document passes the name rules after the walk.
  std::vector<bool> Passes(const SurveyTraits& t, const std::string& naming,
                           const std::vector<std::pair<std::string, std::string>>& files, int* reported = nullptr) {
    SubDocumentRules r(t, Kiten(t));
    r.namingEdition = naming;
    r.checkFiles = folder_;
    r.reportMissingList = [&] {
      if (reported) ++*reported;
    };
    for (const auto& [folder, name] : files) r.results.push_back({1, folder, "DATA", name});
    std::vector<bool> out;
    for (const auto& f : r.results) out.push_back(PassesResultFileRules(r, f));
    return out;
  }
  std::filesystem::path folder_;
};

TEST_F(ResultFiles, ListRowsImageRuleAndCompanionPdfs) {
  WriteList("SurvFileFormatListR0712.csv",
            "No,Kubun,SaiKubun,SeikaSyurui,FileSyurui\r\n1,KITEN,KJ,A4,*\r\n2,KITEN,KJ,D1,PDF\r\n"
            "3,KITEN,KOT,J2,PDF\r\n4,SUIJUN,SJ,*,*\r\n[EOF]\r\n9,KITEN,KJ,D2,*\r\n");
  EXPECT_EQ(Passes(kTriskD, "R0712",
                   {{"KITEN", "KJ1A4001.XML"},
                    {"KITEN", "KJ1A4000.XML"},     // number 000
                    {"KITEN", "KJ1A4_01.TIF"},     // image rule
                    {"KITEN", "KJ1A4001.JPG"},     // image rule: no "_"
                    {"KITEN", "KJ1A4001.TIF"},     // no "_": general rule
                    {"KITEN", "KOTJ2001.PDF"},
                    {"KITEN", "KJ1D2001.XML"},     // in no row: the D1 PDF of another group saves it
                    {"KITEN", "KJ1D1001.PDF"},
                    {"KITEN", "KJ1E2001.XML"},     // no E1 PDF listed
                    {"KITEN", "kj1a4001.xml"},     // lower case fails before anything else
                    {"SUIJUN", "SJAZZ123.DAT"},    // "*" type
                    {"KITEN", "SCHM001.XSD"},
                    {"KITEN", "CODE000.XML"}}),
            (std::vector<bool>{true, false, true, false, true, true, true, true, false, false, true, true, false}));
  // The empty naming edition reads the H2012 list and allows three characters after the dot.
  WriteList("SurvFileFormatListH2012.csv", "No,Kubun,SaiKubun,SeikaSyurui,FileSyurui\r\n1,KITEN,KJ,A4,*\r\n");
  EXPECT_EQ(Passes(kTriskB, "", {{"KITEN", "KJ1A4001.XML"}, {"KITEN", "KJ1A4001.JPEG"}}),
            (std::vector<bool>{true, false}));
}

TEST_F(ResultFiles, ListThatCannotBeHadIsReportedOnceAndRefusesTheNames) {
  int reported = 0;
  EXPECT_EQ(Passes(kTriskC, "R0603", {{"KITEN", "KJ1A4001.XML"}, {"KITEN", "KJ1A4002.XML"}}, &reported),
            (std::vector<bool>{false, false}));
  EXPECT_EQ(reported, 1);
  WriteList("SurvFileFormatListR0603.csv", "No,Kubun,SaiKubun,SeikaSyurui,FileSyurui\r\n1,KITEN,KJ,A4\r\n");
  reported = 0;
  EXPECT_EQ(Passes(kTriskC, "R0603", {{"KITEN", "KJ1A4001.XML"}, {"KITEN", "KJ1D2001.XML"}, {"KITEN", "KJ1D1001.PDF"}},
                   &reported),
            (std::vector<bool>{false, true, false}));  // the companion PDF still saves its file
  EXPECT_EQ(reported, 1);
}

TEST(SubDocumentRules, CompanionRowsPerPlugin) {
  // SJ E2 with an E1 PDF: TriskA under H2803 or the empty naming edition, TriskC and TriskD.
  for (const auto* t : kPlugins) {
    for (const char* naming : {"", "H3003"}) {
      SubDocumentRules r(*t, FindSubDocument(*t, "SURVEY\\SUIJUN\\SURV_SJN.XML"));
      r.namingEdition = naming;
      r.formatTried = true;  // an empty list: only the companions can save a name
      r.results = {{1, "SUIJUN", "DATA", "SJ1E2001.XML"}, {2, "SUIJUN", "DATA", "SJ1E1001.PDF"}};
      const bool expected = t->trisk == Trisk::C || t->trisk == Trisk::D || (t->trisk == Trisk::A && naming[0] == 0);
      EXPECT_EQ(PassesResultFileRules(r, r.results[0]), expected) << t->plugin << " " << naming;
    }
  }
}

}  // namespace
}  // namespace varnel::survey
