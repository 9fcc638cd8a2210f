// tools/add-edition on a copy of the program folder, then batch checks: a medium declaring
// the new edition gives the report of the same medium declaring the edition it copies, but
// for the lines that name the edition; the copied edition's media are checked as before, and
// the new edition's probe runs to its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "edition_media.h"
#include "platform/process.h"
#include "platform/text_parts.h"
#include "shared/edition_registry.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(VARNEL_SOURCE_DIR) / "samples";
const fs::path kTool = fs::path(VARNEL_SOURCE_DIR) / "tools" / "add-edition";

// tools/add-edition is a Python script: without python3 its tests say they were skipped.
#define SKIP_WITHOUT_PYTHON()                                                   \
  if (std::string_view(VARNEL_PYTHON).empty()) {                                \
    GTEST_SKIP() << "python3 is not installed: tools/add-edition cannot run"; \
  }

platform::ProcessResult AddEdition(const std::vector<std::string>& args, const fs::path& errors) {
  std::vector<std::string> all{kTool.string()};
  all.insert(all.end(), args.begin(), args.end());
  platform::ProcessOptions options;
  options.errorFile = errors;
  return platform::RunProcess(VARNEL_PYTHON, all, options);
}

// The lines of a report that another lacks, and the other's that it lacks.
std::string LineDiff(const std::string& a, const std::string& b) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      out.push_back(text.substr(start, end - start));
    }
    return out;
  };
  const std::vector<std::string> la = lines(a), lb = lines(b);
  std::string diff;
  for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const std::string x = i < la.size() ? la[i] : "", y = i < lb.size() ? lb[i] : "";
    if (x != y) diff += "  " + std::to_string(i + 1) + ": " + x + "\n   vs " + y + "\n";
  }
  return diff;
}

struct NewEdition {
  const char* what;
  const char* kind;
  const char* like;
  const char* code;
  const char* guideline;
  const char* dtd;
  const char* version;
  const char* sample;           // its medium, made one of `like` by its guideline
  const char* sampleGuideline;  // the sample's 適用要領基準
  const char* likeGuideline;
  const char* likeDtd;
  const char* likeVersion;
  const char* namedAs;  // how the report names the new edition ...
  const char* likeNamedAs;  // ... and the copied one
};

void PrintTo(const NewEdition& e, std::ostream* os) { *os << e.what; }

class AddEditionTest : public ::testing::TestWithParam<NewEdition> {};

TEST_P(AddEditionTest, NewEditionIsCheckedAsTheEditionItCopies) {
  SKIP_WITHOUT_PYTHON();
  const NewEdition& e = GetParam();
  const fs::path root = fs::temp_directory_path() / ("varnel-add-edition-" + std::string(e.kind) + e.code);
  fs::remove_all(root);
  const fs::path program = testing::ProgramFolderWith(root, {});
  const auto added = AddEdition({"--kind", e.kind, "--like", e.like, "--code", e.code, "--guideline", e.guideline,
                                 "--dtd", e.dtd, "--dtd-version", e.version, program.string()},
                                root / "tool.err");
  ASSERT_TRUE(added.started) << added.error;
  ASSERT_EQ(added.exitCode, 0) << platform::ReadFileBytes((root / "tool.err").string()).value_or("");
  // The program reads what the tool wrote as a program reads it at start.
  const shared::EditionRegistryRead read = shared::ReadEditionRegistry(program);
  ASSERT_TRUE(read.registry.has_value()) << read.failure;

  const std::string index = "INDEX_" + std::string(e.kind) + ".XML";
  const fs::path sample = kSamples / e.sample / "medium";
  const std::string likeVersion = "DTD_version=\"" + std::string(e.likeVersion) + "\"";
  testing::EditionOfSample(sample, root / "like", program, index, {{e.sampleGuideline, e.likeGuideline}}, e.likeDtd,
                           e.likeDtd);
  testing::EditionOfSample(sample, root / "new", program, index,
                           {{e.sampleGuideline, e.guideline},
                            {"SYSTEM \"" + std::string(e.likeDtd) + "\"", "SYSTEM \"" + std::string(e.dtd) + "\""},
                            {likeVersion, "DTD_version=\"" + std::string(e.version) + "\""}},
                           e.likeDtd, e.dtd);

  const std::string name = "add-edition-" + std::string(e.kind) + e.code;
  const auto likeRun = testing::RunBatch(name + "-like", root / "like" / index, "result.csv", "0", program);
  const auto newRun = testing::RunBatch(name + "-new", root / "new" / index, "result.csv", "0", program);
  const auto shippedRun = testing::RunBatch(name + "-shipped", root / "like" / index);
  for (const auto* run : {&likeRun, &newRun, &shippedRun}) {
    ASSERT_TRUE(run->process.started) << run->process.error;
    EXPECT_EQ(run->process.exitCode, 0) << run->reason.value_or("") << run->errors;
  }
  const std::string likeReport = likeRun.ReportAfterDateLine(), newReport = newRun.ReportAfterDateLine();
  ASSERT_NE(likeReport.find(e.likeNamedAs), std::string::npos) << likeReport;
  ASSERT_NE(newReport.find(e.namedAs), std::string::npos) << newReport;
  const std::string renamed = platform::ReplaceAll(newReport, e.namedAs, e.likeNamedAs);
  EXPECT_TRUE(renamed == likeReport) << LineDiff(renamed, likeReport);
  const std::string shipped = shippedRun.ReportAfterDateLine();
  EXPECT_TRUE(likeReport == shipped) << "the copied edition's medium is checked otherwise than before:\n"
                                     << LineDiff(likeReport, shipped);

  // The new edition's probe, with its guideline and DTD, runs to its report.
  const shared::EditionRow* row = read.registry->FindIndex(e.kind, e.code);
  ASSERT_NE(row, nullptr);
  testing::PlaceProbe(program, root / "probe", index, *row);
  const auto probeRun = testing::RunBatch(name + "-probe", root / "probe" / index, "result.csv", "0", program);
  EXPECT_EQ(probeRun.process.exitCode, 0) << probeRun.reason.value_or("") << probeRun.errors;
  EXPECT_NE(probeRun.ReportAfterDateLine().find(std::string("(") + index + ") : " + e.namedAs + "版で作成されています。"),
            std::string::npos)
      << probeRun.ReportAfterDateLine();

  for (const auto* run : {&likeRun, &newRun, &shippedRun, &probeRun}) fs::remove_all(run->root);
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, AddEditionTest,
    ::testing::Values(
        NewEdition{"construction R0803 like R0802", "C", "R0802", "R0803", "土木202603-01", "INDE_C10.DTD", "10",
                   "construction-corv", "土木202303-01", "土木202602-01", "INDE_C09.DTD", "09", "令和08年03月",
                   "令和08年02月"},
        NewEdition{"design R0803 like R0802", "D", "R0802", "R0803", "土木202603-01", "INDE_D10.DTD", "10",
                   "design-bimcim-broken", "土木202403-01", "土木202602-01", "INDE_D08.DTD", "08", "令和08年03月",
                   "令和08年02月"},
        // One DTD version for both: the guideline tells the editions apart.
        NewEdition{"design R0903 like R0802 on its DTD", "D", "R0802", "R0903", "土木202703-01", "INDE_D08.DTD", "08",
                   "design-bimcim-broken", "土木202403-01", "土木202602-01", "INDE_D08.DTD", "08", "令和09年03月",
                   "令和08年02月"}),
    [](const auto& info) { return std::string(info.param.kind) + info.param.code; });

// In the source tree the tool writes data/ and the viewer's table beside it; a program folder
// built from them has the edition.
TEST(AddEditionTool, WritesTheSourceTreesData) {
  SKIP_WITHOUT_PYTHON();
  const fs::path root = fs::temp_directory_path() / "varnel-add-edition-source";
  fs::remove_all(root);
  fs::create_directories(root / "viewer");
  fs::copy(fs::path(VARNEL_SOURCE_DIR) / "data", root / "data", fs::copy_options::recursive);
  fs::copy(fs::path(VARNEL_SOURCE_DIR) / "viewer" / "data", root / "viewer" / "data", fs::copy_options::recursive);
  const auto run = AddEdition({"--kind", "D", "--like", "R0603", "--code", "R0703", "--guideline", "土木202503-01",
                               "--dtd", "INDE_D10.DTD", "--dtd-version", "10", (root / "data").string()},
                              root / "tool.err");
  ASSERT_EQ(run.exitCode, 0) << platform::ReadFileBytes((root / "tool.err").string()).value_or("");
  const shared::EditionRegistryRead read = shared::ReadEditionRegistry(root / "data");
  ASSERT_TRUE(read.registry.has_value()) << read.failure;
  const shared::EditionRow* row = read.registry->FindIndexByGuideline("D", "土木202503-01");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->edition, "R0703");
  EXPECT_EQ(row->Text(shared::Feature::BimCimGuide), "令和07年03月版で作成されています。");
  EXPECT_EQ(row->Companions("REPORT\\REPORT.XML"), std::vector<std::string>{"R0603"});
  const std::string viewer = platform::ReadFileBytes((root / "viewer" / "data" / "ManageXMLList.csv").string()).value_or("");
  EXPECT_NE(viewer.find("D,INDEX_D.XML,業務管理ファイル,index_d.xsl,INDE_D10.DTD,10,"), std::string::npos);
  fs::remove_all(root);
}

// What the tool refuses leaves the folder as it was.
TEST(AddEditionTool, RefusesAndWritesNothing) {
  SKIP_WITHOUT_PYTHON();
  const fs::path root = fs::temp_directory_path() / "varnel-add-edition-refused";
  fs::remove_all(root);
  const fs::path program = testing::ProgramFolderWith(root, {});
  const std::string kanri = platform::ReadFileBytes((program / "CheckFile" / "XMLKanriList.CSV").string()).value_or("");
  struct Case {
    std::vector<std::string> args;
    const char* told;
  };
  const Case cases[] = {
      {{"--like", "R0805", "--code", "R0803", "--guideline", "土木202603-01", "--dtd", "INDE_C10.DTD"},
       "INDEX_C.XML の版 R0805 は XMLKanriList.CSV にありません。"},
      {{"--like", "R0802", "--code", "R0503", "--guideline", "土木202603-01", "--dtd", "INDE_C10.DTD"},
       "INDEX_C.XML の版 R0503 は既にあります。"},
      {{"--like", "R0802", "--code", "R0803", "--guideline", "土木202303-01", "--dtd", "INDE_C10.DTD"},
       "適用要領基準 土木202303-01 は既に別の版を名指しています。"},
      {{"--like", "R0802", "--code", "R0803", "--guideline", "土木202603-01", "--dtd", "INDE_C09.DTD"},
       "INDE_C09.DTD は既にあり、そのDTDバージョンは 10 ではありません。"},
      {{"--like", "R0802", "--code", "R8", "--guideline", "土木202603-01", "--dtd", "INDE_C10.DTD"},
       "版は英字1文字と数字4桁です"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--kind", "C", "--dtd-version", "10"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(program.string());
    const auto run = AddEdition(args, root / "tool.err");
    const std::string told = platform::ReadFileBytes((root / "tool.err").string()).value_or("");
    EXPECT_EQ(run.exitCode, 2) << c.told;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(program / "XML" / "INDEX_CR0803.XML")) << c.told;
    EXPECT_FALSE(fs::exists(program / "DtdLib" / "INDE_C10.DTD")) << c.told;
    EXPECT_EQ(platform::ReadFileBytes((program / "CheckFile" / "XMLKanriList.CSV").string()).value_or(""), kanri)
        << c.told;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::report
