// The probe of every edition of the program folder through a batch check: a medium of the
// management file's probe (with its edition's guideline) and, for a file whose editions
// follow the management file's, the probe of that file on it (with the guideline that names
// its edition where its DTD version serves several), each beside its DTD. The check runs to
// its report, knowing the edition of each and, where an index edition has the file's edition
// beside it, checking it. The boring sub-files, which hang on BORING.XML's lists, and the
// editions only refined into others are the sample sets' part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch_run.h"
#include "edition_media.h"
#include "shared/edition_guidelines.h"
#include "shared/edition_registry.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

struct Probe {
  char kind;
  std::string xmlPath;
  std::string edition;
};

bool IsIndex(std::string_view xmlPath) { return xmlPath.starts_with("INDEX_"); }

// The program folder's editions, read as the program reads them (the cases are made before
// the test program starts).
const shared::EditionRegistry& Shipped() {
  static const shared::EditionRegistry registry = [] {
    shared::EditionRegistryRead read = shared::ReadEditionRegistry(ProgramFolderUnderTest());
    if (!read.registry) throw std::runtime_error(read.failure);
    return std::move(*read.registry);
  }();
  return registry;
}

std::vector<Probe> Probes() {
  std::vector<Probe> probes;
  for (const shared::ManagementFile& file : Shipped().Files()) {
    if (!IsIndex(file.xmlPath) && !file.followsIndex) continue;
    for (const shared::EditionRow& row : file.editions) {
      if (!row.dtd.empty() && !row.ruleTable.empty()) probes.push_back({file.checkKind, std::string(file.xmlPath), std::string(row.edition)});
    }
  }
  return probes;
}

// The first index edition of the kind the file's edition belongs with; null for none.
const shared::EditionRow* IndexFor(const Probe& p) {
  for (const shared::ManagementFile& file : Shipped().Files()) {
    if (file.checkKind != p.kind || !IsIndex(file.xmlPath)) continue;
    for (const shared::EditionRow& row : file.editions) {
      if (row.dtd.empty()) continue;
      const auto& companions = row.Companions(p.xmlPath);
      if (IsIndex(p.xmlPath) ? row.edition == p.edition
                             : std::find(companions.begin(), companions.end(), p.edition) != companions.end()) {
        return &row;
      }
    }
  }
  return nullptr;
}

// The last edition of the kind's index file that a DTD version selects.
const shared::EditionRow* NewestIndex(char kind) {
  for (const shared::ManagementFile& file : Shipped().Files()) {
    if (file.checkKind == kind && IsIndex(file.xmlPath)) return &file.editions.back();
  }
  return nullptr;
}

// A guideline that names the file's edition: of the refinements of its DTD version's editions,
// else of the guideline table (texts that live as long as the program); empty where the DTD
// version alone does.
std::string_view GuidelineOf(std::string_view xmlPath, const std::string& edition) {
  for (const shared::ManagementFile& file : Shipped().Files()) {
    if (file.xmlPath != xmlPath) continue;
    for (const shared::EditionRow& row : file.editions) {
      const shared::EditionRefinement* refinement = shared::FindRefinement(xmlPath, row.edition);
      if (refinement == nullptr) continue;
      for (const shared::GuidelineChoice& choice : refinement->choices) {
        if (choice.edition == edition) return choice.guideline;
      }
    }
    break;
  }
  for (const shared::GuidelineRow& g : Shipped().Guidelines()) {
    if ((xmlPath == "SURVEY\\SURVEY.XML" ? g.surveyEdition : g.edition) == edition) return g.guideline;
  }
  return {};
}

// The probe's row with the guideline that names its edition.
shared::EditionRow Named(std::string_view xmlPath, const std::string& edition) {
  shared::EditionRow row = *Shipped().Find(xmlPath, edition);
  if (row.guideline.empty()) row.guideline = GuidelineOf(xmlPath, edition);
  return row;
}

void PrintTo(const Probe& p, std::ostream* os) { *os << p.kind << " " << p.xmlPath << " " << p.edition; }

class EditionProbes : public ::testing::TestWithParam<Probe> {};

TEST_P(EditionProbes, RunsToItsReport) {
  const Probe& p = GetParam();
  const fs::path program = ProgramFolderUnderTest();
  const std::string kind(1, p.kind);
  const std::string index = "INDEX_" + kind + ".XML";
  // An edition no index edition has beside it is told so, in a run that still reports.
  const shared::EditionRow* belongsWith = IndexFor(p);
  const shared::EditionRow* indexRow = belongsWith != nullptr ? belongsWith : NewestIndex(p.kind);
  ASSERT_NE(indexRow, nullptr);
  const std::string name = "probe-" + kind + "-" + platform::ReplaceAll(p.xmlPath, "\\", "-") + "-" + p.edition;
  const fs::path medium = fs::temp_directory_path() / ("varnel-" + name);
  fs::remove_all(medium);
  testing::PlaceProbe(program, medium, index, *indexRow);
  if (!IsIndex(p.xmlPath)) {
    testing::PlaceProbe(program, medium, p.xmlPath, Named(p.xmlPath, p.edition));
    // A survey sub-document is checked beside the survey of its edition, whose guideline
    // names the sub-document's edition too.
    if (p.xmlPath.starts_with("SURVEY\\") && p.xmlPath != "SURVEY\\SURVEY.XML") {
      testing::PlaceProbe(program, medium, "SURVEY\\SURVEY.XML", Named("SURVEY\\SURVEY.XML", p.edition));
    }
  }
  const auto run = testing::RunBatch(name, medium / index);
  ASSERT_TRUE(run.process.started) << run.process.error;
  EXPECT_EQ(run.process.exitCode, 0) << run.reason.value_or("") << run.errors;
  const std::string report = run.ReportText().value_or("");
  const std::string e(indexRow->edition);
  const std::string named = (e[0] == 'R' ? "令和" : "平成") + e.substr(1, 2) + "年" + e.substr(3, 2) + "月版で作成されています。";
  EXPECT_NE(report.find("(" + index + ") : " + named), std::string::npos) << report;
  // Its edition is known and, beside an index edition that has it, checked.
  EXPECT_EQ(report.find(p.xmlPath + "はバージョンが不明です。"), std::string::npos) << report;
  const bool told = report.find(p.xmlPath + "はINDEX_" + kind + ".XMLのバージョンと異なっている") != std::string::npos;
  EXPECT_EQ(told, belongsWith == nullptr) << report;
  fs::remove_all(run.root);
  fs::remove_all(medium);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EditionProbes, ::testing::ValuesIn(Probes()), [](const auto& info) {
  std::string name = std::string(1, info.param.kind) + "_" + info.param.xmlPath + "_" + info.param.edition;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace varnel::report
