#pragma once
// The expected outcome of one batch run, as a sample's expected.tsv states it, and the
// comparison of a run's CSV report with it: exit code, failure reason, stderr texts and
// the whole multiset of findings (a missing or an extra finding fails, with a diff).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "report_records.h"

namespace varnel::report::testing {

struct SampleOutcome {
  std::string args;                  // management file, relative to the sample folder
  std::string works = "0";           // !works: the works selection of the run (argument 3)
  // !kankyo SECTION:KEY=VALUE: a setting of the program folder's Kankyo.ini for this run, as
  // a user's own settings file may hold it; the run then uses a copy of the program folder.
  std::vector<std::string> kankyo;
  int exit = 0;
  std::optional<std::string> reason;  // text inside 失敗理由,"…"; none: no ChkErrRes.txt
  std::vector<std::string> stderrTexts;
  std::vector<std::string> findings;  // section, then its cells, tab-separated
  std::vector<std::string> problems;  // lines the file does not allow
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    cells.push_back(line.substr(start, tab - start));
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The report sections of findings, each with the number of cells an expected line holds.
inline const std::map<std::string, std::size_t>& FindingSections() {
  static const std::map<std::string, std::size_t> sections = {
      {"ファイル構成エラー", 1}, {"XML構成エラー", 3}, {"XML要素内容エラー", 4},
      {"PDFエラー", 2},          {"CADエラー", 4},     {"測量図面エラー", 4}};
  return sections;
}

inline SampleOutcome ParseSampleOutcome(const std::string& text) {
  SampleOutcome outcome;
  bool hasArgs = false, hasExit = false;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!line.empty() && line.back() == '\r') outcome.problems.push_back(where + "CR LF (LF only)");
    if (line.empty() || line[0] == '#') continue;
    const auto cells = SplitTabs(line);
    const std::string& key = cells[0];
    if (key[0] == '!') {
      if (cells.size() != 2) {
        outcome.problems.push_back(where + "a directive takes one value");
      } else if (key == "!args") {
        outcome.args = cells[1];
        hasArgs = true;
      } else if (key == "!exit") {
        outcome.exit = std::stoi(cells[1]);
        hasExit = true;
      } else if (key == "!works") {
        outcome.works = cells[1];
      } else if (key == "!kankyo") {
        const auto colon = cells[1].find(':');
        if (colon == std::string::npos || cells[1].find('=', colon) == std::string::npos) {
          outcome.problems.push_back(where + "!kankyo takes SECTION:KEY=VALUE");
        } else {
          outcome.kankyo.push_back(cells[1]);
        }
      } else if (key == "!reason") {
        outcome.reason = cells[1];
      } else if (key == "!stderr") {
        outcome.stderrTexts.push_back(cells[1]);
      } else {
        outcome.problems.push_back(where + "unknown directive " + key);
      }
      continue;
    }
    const auto section = FindingSections().find(key);
    if (section == FindingSections().end()) {
      outcome.problems.push_back(where + "unknown section " + key);
    } else if (cells.size() != section->second + 1) {
      outcome.problems.push_back(where + key + " takes " + std::to_string(section->second) + " cells");
    } else {
      outcome.findings.push_back(line);
    }
  }
  if (!hasArgs) outcome.problems.push_back("no !args line");
  if (!hasExit) outcome.problems.push_back("no !exit line");
  if (outcome.exit != 0 && !outcome.findings.empty()) outcome.problems.push_back("a failing run writes no findings");
  return outcome;
}

inline SampleOutcome ReadSampleOutcome(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ParseSampleOutcome(text.str());
}

// Every finding row of the report (UTF-8 text of the CSV file), as expected lines.
inline std::vector<std::string> ReportFindings(const std::string& report) {
  std::vector<std::string> sections;
  for (const auto& [section, cells] : FindingSections()) sections.push_back(section);
  std::vector<std::string> findings;
  for (FindingRecord& row : FindingRecords(report, sections)) {
    CsvRecord& cells = row.cells;
    if (row.section == "XML要素内容エラー" && cells.size() == 6) {
      cells.erase(cells.begin() + 5);  // メッセージ説明
      cells.erase(cells.begin() + 3);  // 要素内容
    }
    std::string finding = row.section;
    for (const auto& cell : cells) finding += "\t" + cell;
    findings.push_back(finding);
  }
  return findings;
}

// Missing and extra lines of two multisets, for the failure message.
inline std::string FindingsDiff(std::vector<std::string> expected, std::vector<std::string> actual) {
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  std::vector<std::string> missing, extra;
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
  std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  std::string diff;
  for (const auto& line : missing) diff += "  missing: " + line + "\n";
  for (const auto& line : extra) diff += "  extra:   " + line + "\n";
  return diff;
}

inline void ExpectOutcome(const BatchRun& run, const SampleOutcome& expected) {
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  EXPECT_EQ(run.process.exitCode, expected.exit) << run.reason.value_or("") << run.errors;
  const auto report = run.ReportText();
  if (expected.reason) {
    EXPECT_EQ(run.reason.value_or("(no ChkErrRes.txt)"), "失敗理由,\"" + *expected.reason + "\"\r\n");
  } else {
    EXPECT_FALSE(run.reason.has_value()) << *run.reason;
  }
  for (const auto& text : expected.stderrTexts) {
    EXPECT_NE(run.errors.find(text), std::string::npos) << "stderr lacks: " << text << "\n" << run.errors;
  }
  if (expected.exit != 0) {
    EXPECT_FALSE(report.has_value()) << "a failed run wrote its report";
    return;
  }
  ASSERT_TRUE(report.has_value()) << "no report";
  const std::string diff = FindingsDiff(expected.findings, ReportFindings(*report));
  EXPECT_TRUE(diff.empty()) << "the report's findings differ from the expected ones:\n" << diff;
}

}  // namespace varnel::report::testing
