// The design sample's reports as a run meets them: the REPORT.XML of the first medium
// staged and checked by the plug-in of its edition, then the existence check over the
// folder lists of both media, then the PDF inspection of every report found.
#include <gtest/gtest.h>

#include "platform/upper_case.h"
#include "report_stage.h"
#include "runtime/edition_lookup.h"

namespace varnel::design {
namespace {

namespace fs = std::filesystem;

// The items of one folder of every medium, "<m*NAME*SIZE>" with sizes, else "<m*NAME>".
std::string FolderList(const fs::path& set, const std::string& folder, bool withSize) {
  std::string list;
  for (int medium : {1, 2}) {
    const fs::path dir = set / std::to_string(medium) / folder;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::directory_entry> entries(fs::directory_iterator(dir), {});
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) {
      list += "<" + std::to_string(medium) + "*" + platform::AnsiUpperCase(e.path().filename().string());
      if (withSize) list += "*" + std::to_string(e.is_regular_file() ? e.file_size() : 0);
      list += ">";
    }
  }
  return list;
}

TEST(ReportSamples, DesignSampleReportsAreListedFoundAndInspected) {
  const fs::path set = fs::path(VARNEL_SOURCE_DIR) / "samples" / "design";
  const std::string edition = runtime::EditionFromDtdVersion(
      runtime::PolicyOf(runtime::RuntimeEdition::H2005), fs::path(VARNEL_BIN_DIR) / "CheckFile", "REPORT\\REPORT.XML",
      "04");
  ASSERT_EQ(edition, "H2005");  // served by MaltoA
  testing::ReportStage stage(edition);
  testing::WriteBytes(stage.work() / "CD" / "INDEX_D.XML", testing::ReadBytes(set / "1" / "INDEX_D.XML"));
  stage.StageReportRaw(testing::ReadBytes(set / "1" / "REPORT" / "REPORT.XML"));
  const auto parsed = stage.Parse("MaltoA", 1);
  ASSERT_EQ(parsed.exitCode, 0) << parsed.errors;
  EXPECT_EQ(parsed.status, "");
  EXPECT_EQ(parsed.errors, "");

  const auto exists = stage.Exists("MaltoA", FolderList(set, "REPORT", true), FolderList(set, "REPORT/ORG", false), 2);
  ASSERT_EQ(exists.exitCode, 0) << exists.errors;
  EXPECT_EQ(exists.result, 0);
  EXPECT_TRUE(stage.Rows().empty());

  const auto reports = stage.Dump("RepFile", "RepFile.BIN");
  ASSERT_EQ(reports.size(), 2u);
  const std::vector<std::pair<std::string, std::string>> placed = {{"REPORT01.PDF", "1"}, {"REPORT02.PDF", "2"}};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i].first);
    EXPECT_EQ(reports[i].at("FileName"), placed[i].first);
    EXPECT_EQ(reports[i].at("FOUND"), placed[i].second);
    EXPECT_EQ(reports[i].at("FileSize"),
              std::to_string(fs::file_size(set / placed[i].second / "REPORT" / placed[i].first)));
  }
  for (const auto& original : stage.Dump("RepOrgFile", "RepOrgFile.BIN")) EXPECT_NE(original.at("FOUND"), "0");

  // One report withholds permissions, the other has no bookmarks.
  const auto inspected = stage.RunTool("pdf-inspect", {(set / "1" / "REPORT" / "REPORT01.PDF").string(),
                                                       (set / "2" / "REPORT" / "REPORT02.PDF").string()});
  ASSERT_EQ(inspected.exitCode, 0) << inspected.errors;
  std::vector<std::string> codes;
  std::istringstream lines(inspected.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (line[0] != '\t') codes.push_back(fs::path(line).filename().string());
    else codes.push_back(line.substr(1, line.find('\t', 1) - 1));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"REPORT01.PDF", "3", "5", "7", "REPORT02.PDF", "1"}));
}

}  // namespace
}  // namespace varnel::design
