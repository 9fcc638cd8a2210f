// tools/add-edition on a copy of the program folder, then batch checks: a medium declaring
// the new edition gives the report of the same medium declaring the edition it copies, but
// for the lines that name the edition; the copied edition's media are checked as before, and
// the new edition's probe runs to its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "edition_media.h"
#include "next_edition.h"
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

// The tool, reading the tables it built back with the registry's own reader (check: the
// program that does).
platform::ProcessResult AddEdition(const std::vector<std::string>& args, const fs::path& errors,
                                   const std::string& check = VARNEL_EDITION_CHECK) {
  std::vector<std::string> all{kTool.string()};
  all.insert(all.end(), args.begin(), args.end());
  platform::ProcessOptions options;
  options.errorFile = errors;
  setenv("VARNEL_EDITION_CHECK", check.c_str(), 1);
  const platform::ProcessResult result = platform::RunProcess(VARNEL_PYTHON, all, options);
  unsetenv("VARNEL_EDITION_CHECK");
  return result;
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

// The edition added is the one after the latest of the program folder's data (or, skip, a
// later one), like the latest: on a DTD version of its own, or on the latest's DTD.
struct NewEdition {
  const char* what;
  const char* kind;
  int skip;
  bool onLikeDtd;
  const char* sample;           // its medium, made one of the latest edition by its guideline and DTD
  const char* sampleGuideline;  // the sample's 適用要領基準, DTD and DTD version
  const char* sampleDtd;
  const char* sampleVersion;
};

void PrintTo(const NewEdition& e, std::ostream* os) { *os << e.what; }

// How the reports name an edition: 令和08年03月.
std::string NamedAs(const std::string& code) {
  return std::string(code[0] == 'R' ? "令和" : "平成") + code.substr(1, 2) + "年" + code.substr(3, 2) + "月";
}

class AddEditionTest : public ::testing::TestWithParam<NewEdition> {};

TEST_P(AddEditionTest, NewEditionIsCheckedAsTheEditionItCopies) {
  SKIP_WITHOUT_PYTHON();
  const NewEdition& e = GetParam();
  NextEdition next = NextEditionOf(shared::Editions(), e.kind, e.skip);
  ASSERT_FALSE(next.like.empty());
  if (e.onLikeDtd) next.dtd = next.likeDtd, next.dtdVersion = next.likeDtdVersion;
  const fs::path root = fs::temp_directory_path() / ("varnel-add-edition-" + std::string(e.kind) + next.code);
  fs::remove_all(root);
  const fs::path program = testing::ProgramFolderWith(root, {});
  const auto added = AddEdition({"--kind", e.kind, "--like", next.like, "--code", next.code, "--guideline",
                                 next.guideline, "--dtd", next.dtd, "--dtd-version", next.dtdVersion, program.string()},
                                root / "tool.err");
  ASSERT_TRUE(added.started) << added.error;
  ASSERT_EQ(added.exitCode, 0) << platform::ReadFileBytes((root / "tool.err").string()).value_or("");
  // The program reads what the tool wrote as a program reads it at start.
  const shared::EditionRegistryRead read = shared::ReadEditionRegistry(program);
  ASSERT_TRUE(read.registry.has_value()) << read.failure;

  const std::string index = "INDEX_" + std::string(e.kind) + ".XML";
  const fs::path sample = kSamples / e.sample / "medium";
  const auto dtdOf = [&](const std::string& dtd, const std::string& version) {
    return std::vector<std::pair<std::string, std::string>>{
        {"SYSTEM \"" + std::string(e.sampleDtd) + "\"", "SYSTEM \"" + dtd + "\""},
        {"DTD_version=\"" + std::string(e.sampleVersion) + "\"", "DTD_version=\"" + version + "\""}};
  };
  auto like = dtdOf(next.likeDtd, next.likeDtdVersion), added2 = dtdOf(next.dtd, next.dtdVersion);
  like.insert(like.begin(), {e.sampleGuideline, next.likeGuideline});
  added2.insert(added2.begin(), {e.sampleGuideline, next.guideline});
  testing::EditionOfSample(sample, root / "like", program, index, like, e.sampleDtd, next.likeDtd);
  testing::EditionOfSample(sample, root / "new", program, index, added2, e.sampleDtd, next.dtd);

  const std::string name = "add-edition-" + std::string(e.kind) + next.code;
  const auto likeRun = testing::RunBatch(name + "-like", root / "like" / index, "result.csv", "0", program);
  const auto newRun = testing::RunBatch(name + "-new", root / "new" / index, "result.csv", "0", program);
  const auto shippedRun = testing::RunBatch(name + "-shipped", root / "like" / index);
  for (const auto* run : {&likeRun, &newRun, &shippedRun}) {
    ASSERT_TRUE(run->process.started) << run->process.error;
    EXPECT_EQ(run->process.exitCode, 0) << run->reason.value_or("") << run->errors;
  }
  const std::string namedAs = NamedAs(next.code), likeNamedAs = NamedAs(next.like);
  const std::string likeReport = likeRun.ReportAfterDateLine(), newReport = newRun.ReportAfterDateLine();
  ASSERT_NE(likeReport.find(likeNamedAs), std::string::npos) << likeReport;
  ASSERT_NE(newReport.find(namedAs), std::string::npos) << newReport;
  const std::string renamed = platform::ReplaceAll(newReport, namedAs, likeNamedAs);
  EXPECT_TRUE(renamed == likeReport) << LineDiff(renamed, likeReport);
  const std::string shipped = shippedRun.ReportAfterDateLine();
  EXPECT_TRUE(likeReport == shipped) << "the copied edition's medium is checked otherwise than before:\n"
                                     << LineDiff(likeReport, shipped);

  // The new edition's probe, with its guideline and DTD, runs to its report.
  const shared::EditionRow* row = read.registry->FindIndex(e.kind, next.code);
  ASSERT_NE(row, nullptr);
  testing::PlaceProbe(program, root / "probe", index, *row);
  const auto probeRun = testing::RunBatch(name + "-probe", root / "probe" / index, "result.csv", "0", program);
  EXPECT_EQ(probeRun.process.exitCode, 0) << probeRun.reason.value_or("") << probeRun.errors;
  EXPECT_NE(probeRun.ReportAfterDateLine().find(std::string("(") + index + ") : " + namedAs + "版で作成されています。"),
            std::string::npos)
      << probeRun.ReportAfterDateLine();

  for (const auto* run : {&likeRun, &newRun, &shippedRun, &probeRun}) fs::remove_all(run->root);
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, AddEditionTest,
    ::testing::Values(
        NewEdition{"construction", "C", 0, false, "construction-corv", "土木202303-01", "INDE_C09.DTD", "09"},
        NewEdition{"design", "D", 0, false, "design-bimcim-broken", "土木202403-01", "INDE_D08.DTD", "08"},
        // One DTD version for both: the guideline tells the editions apart.
        NewEdition{"designOnItsDtd", "D", 12, true, "design-bimcim-broken", "土木202403-01", "INDE_D08.DTD", "08"}),
    [](const auto& info) { return std::string(info.param.what); });

// In the source tree the tool writes data/ and the viewer's table beside it; a program folder
// built from them has the edition.
TEST(AddEditionTool, WritesTheSourceTreesData) {
  SKIP_WITHOUT_PYTHON();
  const fs::path root = fs::temp_directory_path() / "varnel-add-edition-source";
  fs::remove_all(root);
  fs::create_directories(root / "viewer");
  fs::copy(DataFolderUnderTest(), root / "data", fs::copy_options::recursive);
  fs::copy(DataFolderUnderTest().parent_path() / "viewer" / "data", root / "viewer" / "data", fs::copy_options::recursive);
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

// Every file below a folder with its bytes and mode, to see that nothing changed.
std::map<std::string, std::pair<std::string, fs::perms>> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::perms>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = fs::symlink_status(entry.path());
    const std::string rel = fs::relative(entry.path(), folder).string();
    files[rel] = {fs::is_regular_file(status) ? platform::ReadFileBytes(entry.path().string()).value_or("") : "",
                  status.permissions()};
  }
  return files;
}

// What the tool refuses, or fails to write, leaves the folder as it was, byte for byte, with
// the reason on stderr and exit code 2: arguments out of the tables' forms (digits of other
// scripts, which pass a \d, full-width ones, a guideline outside CP932, with a line break or
// a quote), a file it cannot write, a registry that does not load what it built.
TEST(AddEditionTool, RefusesAndWritesNothing) {
  SKIP_WITHOUT_PYTHON();
  const fs::path root = fs::temp_directory_path() / "varnel-add-edition-refused";
  fs::remove_all(root);
  // The source tree's data/ with the viewer's table beside it, as a maintainer runs the tool.
  fs::create_directories(root / "viewer");
  fs::copy(DataFolderUnderTest(), root / "data", fs::copy_options::recursive);
  fs::copy(DataFolderUnderTest().parent_path() / "viewer" / "data", root / "viewer" / "data", fs::copy_options::recursive);
  const fs::path program = root / "data";
  const NextEdition next = NextEditionOf(shared::Editions(), "C");
  const std::string namedGuideline = std::string(shared::Editions().FindIndex("C", next.like)->guideline);
  const std::string otherDtd = next.likeDtd;  // a DTD of the folder on another version
  const std::string failing = (root / "failing-check").string();
  std::ofstream(failing) << "#!/bin/sh\necho 'CheckFile\\EditionFeatures.CSVの99行目: だめです。'\nexit 1\n";
  fs::permissions(failing, fs::perms::owner_all);
  struct Case {
    const char* what;
    std::vector<std::string> args;  // over the next edition's
    std::string told;
    std::function<void()> prepare = {};
    std::string check = {};  // VARNEL_EDITION_CHECK
  };
  const fs::path viewerTable = root / "viewer" / "data" / "ManageXMLList.csv";
  const Case cases[] = {
      {"like of no row", {"--like", MonthAfter(next.code)}, "の版 " + MonthAfter(next.code) + " は XMLKanriList.CSV にありません。"},
      {"an edition the folder has", {"--code", next.like}, "の版 " + next.like + " は既にあります。"},
      {"a guideline of another edition", {"--guideline", namedGuideline}, "は既に別の版を名指しています。"},
      {"a DTD of the folder on another version", {"--dtd", otherDtd}, "は既にあり、そのDTDバージョンは"},
      {"a short code", {"--code", "R8"}, "版は英字1文字と数字4桁です"},
      {"Arabic-Indic digits", {"--code", "R٠٨٠٣"}, "版は英字1文字と数字4桁です"},
      {"full-width digits", {"--code", "R０８０３"}, "版は英字1文字と数字4桁です"},
      {"full-width digits of the like", {"--like", "R０８０２"}, "版は英字1文字と数字4桁です"},
      {"a guideline outside CP932", {"--guideline", next.guideline + "𠮷"}, "Shift_JIS"},
      {"a guideline with LF", {"--guideline", next.guideline + "\n"}, "適用要領基準"},
      {"a guideline with CR", {"--guideline", "土木\r" + next.guideline}, "適用要領基準"},
      {"a guideline with a quote", {"--guideline", next.guideline + "\""}, "適用要領基準"},
      {"a guideline with a comma", {"--guideline", next.guideline + ",1"}, "適用要領基準"},
      {"an empty guideline", {"--guideline", " "}, "適用要領基準"},
      {"a DTD of no INDE_ form", {"--dtd", "EVIL.DTD"}, "INDE_C"},
      {"a DTD of the other kind", {"--dtd", "INDE_D" + next.dtdVersion + ".DTD"}, "INDE_C"},
      {"a DTD with a path", {"--dtd", "../INDE_C" + next.dtdVersion + ".DTD"}, "INDE_C"},
      {"a DTD of Arabic-Indic digits", {"--dtd", "INDE_C١٠.DTD"}, "INDE_C"},
      {"a DTD version of full-width digits", {"--dtd-version", "１０"}, "DTDバージョン"},
      {"a read-only viewer table", {}, "ManageXMLList.csv",
       [&] { fs::permissions(viewerTable, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }},
      {"a registry that does not load what was built", {}, "だめです。", {}, failing},
  };
  for (const Case& c : cases) {
    if (c.prepare) c.prepare();
    const auto before = FolderBytes(root);
    std::vector<std::string> args{"--kind", "C", "--like", next.like, "--code", next.code, "--guideline",
                                  next.guideline, "--dtd", next.dtd, "--dtd-version", next.dtdVersion};
    for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
      *(std::find(args.begin(), args.end(), c.args[i]) + 1) = c.args[i + 1];
    }
    args.push_back(program.string());
    const auto run = c.check.empty() ? AddEdition(args, root / "tool.err") : AddEdition(args, root / "tool.err", c.check);
    const std::string told = platform::ReadFileBytes((root / "tool.err").string()).value_or("");
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << told;
    EXPECT_NE(told.find(c.told), std::string::npos) << c.what << ": " << told;
    EXPECT_EQ(told.find("Traceback"), std::string::npos) << c.what << ": " << told;
    fs::remove(root / "tool.err");
    EXPECT_TRUE(FolderBytes(root) == before) << c.what;
    fs::permissions(viewerTable, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
  // Nothing is left beside the folder either.
  for (const auto& entry : fs::directory_iterator(root)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".add-edition")) << entry.path();
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::report
