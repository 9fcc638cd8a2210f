#include "shared/deliverable_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "data_folder.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"

namespace varnel::shared {
namespace {

constexpr JobKind kJobs[] = {JobKind::Construction, JobKind::Design};

std::string Letter(JobKind job) { return job == JobKind::Design ? "D" : "C"; }

bool Under(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '\\';
}

const ManagementFile* RegistryFile(JobKind job, std::string_view xmlPath) {
  for (const ManagementFile& file : ManagementFiles()) {
    if (file.checkKind == Letter(job).front() && file.xmlPath == xmlPath) return &file;
  }
  return nullptr;
}

// Each kind's management file and sub-files are rows of XMLKanriList.CSV for exactly the job
// kinds the kind names, and every DTD those rows name fits the kind's pattern.
TEST(DeliverableKinds, FilesAndDtdsAreThoseOfTheManagementTable) {
  const auto rows = CsvRows(DataFolder() / "CheckFile" / "XMLKanriList.CSV");
  for (const DeliverableKind& kind : DeliverableKinds()) {
    SCOPED_TRACE(std::string(kind.folder));
    if (kind.managementXml.empty()) {
      EXPECT_TRUE(kind.listed.empty());
      continue;
    }
    ASSERT_FALSE(kind.listed.empty());
    EXPECT_EQ(kind.listed.front().xmlPath, kind.managementXml);
    for (const JobKind job : kJobs) {
      for (const ListedFile& file : kind.listed) {
        SCOPED_TRACE(Letter(job) + " " + std::string(file.xmlPath));
        EXPECT_TRUE(Under(file.xmlPath, kind.folder));
        std::size_t found = 0;
        for (const auto& f : rows) {
          if (f.size() < 4 || f[0] != Letter(job) || f[1] != file.xmlPath) continue;
          ++found;
          if (file.xmlPath == kind.managementXml) {
            EXPECT_TRUE(FitsDtdPattern(kind, f[3])) << f[3];
          }
        }
        EXPECT_EQ(found > 0, HasKind(job, kind));
      }
    }
  }
}

// The registry's editions (also those the table does not list yet) fit the patterns, and the
// family each job kind names is the one the registry binds the management file and each
// sub-file the registry has to.
TEST(DeliverableKinds, FamiliesAndDtdsAgreeWithTheEditionRegistry) {
  for (const DeliverableKind& kind : DeliverableKinds()) {
    for (const JobKind job : kJobs) {
      SCOPED_TRACE(Letter(job) + " " + std::string(kind.folder));
      const ManagementFile* file = kind.managementXml.empty() ? nullptr : RegistryFile(job, kind.managementXml);
      EXPECT_EQ(FamilyOf(job, kind), file ? file->family : PluginFamily::None);
      if (!file) continue;
      EXPECT_FALSE(kind.exports.empty());
      for (const EditionRow& row : file->editions) EXPECT_TRUE(FitsDtdPattern(kind, row.dtd)) << row.dtd;
      for (const auto files : {kind.listed, kind.unlisted}) {
        for (const ListedFile& sub : files) {
          if (const ManagementFile* registered = RegistryFile(job, sub.xmlPath)) {
            EXPECT_EQ(registered->family, FamilyOf(job, kind)) << sub.xmlPath;
          }
        }
      }
    }
  }
}

// Every file of a kind is found by its path with its kind, and nothing else is; every file of
// the management table but the index files and the boring data files is a kind's.
TEST(DeliverableKinds, FilesAreFoundByTheirPaths) {
  for (const DeliverableKind& kind : DeliverableKinds()) {
    EXPECT_EQ(FindKind(kind.folder), &kind);
    for (const auto files : {kind.listed, kind.unlisted}) {
      for (const ListedFile& file : files) {
        const KindFile found = FindKindFile(file.xmlPath);
        EXPECT_EQ(found.kind, &kind) << file.xmlPath;
        EXPECT_EQ(found.file, &file) << file.xmlPath;
        EXPECT_TRUE(Under(file.xmlPath, kind.folder)) << file.xmlPath;
      }
    }
  }
  for (const std::string_view other : {"INDEX_C.XML", "REPORT", "REPORT\\ORG\\REPORT.XML", "report\\report.xml", ""}) {
    EXPECT_EQ(FindKindFile(other).kind, nullptr) << other;
  }
  for (const auto& f : CsvRows(DataFolder() / "CheckFile" / "XMLKanriList.CSV")) {
    if (f.size() < 2 || (f[0] != "C" && f[0] != "D") || f[1].starts_with("INDEX_") ||
        f[1].find("0000.XML") != std::string::npos) {
      continue;
    }
    const KindFile found = FindKindFile(f[1]);
    ASSERT_NE(found.kind, nullptr) << f[1];
    EXPECT_TRUE(HasKind(JobKindOf(f[0]), *found.kind)) << f[0] << " " << f[1];
  }
}

// Each file's parse and existence exports are among the kind's exports (which the plug-ins
// are held to), and the documents of a file are looked up in lists exactly when it has an
// existence export.
TEST(DeliverableKinds, FileExportsAreTheKindsExports) {
  for (const DeliverableKind& kind : DeliverableKinds()) {
    const std::set<std::string_view> exports(kind.exports.begin(), kind.exports.end());
    for (const auto files : {kind.listed, kind.unlisted}) {
      for (const ListedFile& file : files) {
        SCOPED_TRACE(std::string(file.xmlPath));
        EXPECT_TRUE(exports.contains(file.parseExport)) << file.parseExport;
        EXPECT_TRUE(file.existsExport.empty() || exports.contains(file.existsExport)) << file.existsExport;
        EXPECT_EQ(file.existsExport.empty(), file.lists.empty());
      }
    }
  }
}

// A file of the management table is of editions whose declaring file (the index file, for a
// kind's management file; the management file, for a sub-file) declares its folder, and an
// edition of the declaring file that does not declare it has no row of the file.
TEST(DeliverableKinds, DeclaringEditionsAreThoseOfTheManagementTable) {
  const auto rows = CsvRows(DataFolder() / "CheckFile" / "XMLKanriList.CSV");
  const auto editionsOf = [&](JobKind job, std::string_view xml) {
    std::set<std::string> editions;
    for (const auto& f : rows) {
      if (f.size() >= 6 && f[0] == Letter(job) && f[1] == xml) editions.insert(f[5]);
    }
    return editions;
  };
  for (const JobKind job : kJobs) {
    const std::set<std::string> indexEditions = editionsOf(job, "INDEX_" + Letter(job) + ".XML");
    ASSERT_FALSE(indexEditions.empty());
    for (const DeliverableKind* kind : KindsOf(job)) {
      if (kind->managementXml.empty()) continue;
      SCOPED_TRACE(Letter(job) + " " + std::string(kind->managementXml));
      const std::set<std::string> own = editionsOf(job, kind->managementXml);
      for (const std::string& e : own) EXPECT_TRUE(IsDeclaredByIndex(job, *kind, Edition::Parse(e))) << e;
      for (const std::string& e : indexEditions) {
        EXPECT_TRUE(IsDeclaredByIndex(job, *kind, Edition::Parse(e)) || !own.contains(e)) << e;
      }
      for (const ListedFile& sub : kind->listed.subspan(1)) {
        if (!sub.declaredIn) continue;
        SCOPED_TRACE(std::string(sub.xmlPath));
        const std::set<std::string> subEditions = editionsOf(job, sub.xmlPath);
        for (const std::string& e : subEditions) EXPECT_TRUE(sub.declaredIn(Edition::Parse(e))) << e;
        for (const std::string& e : own) {
          EXPECT_TRUE(sub.declaredIn(Edition::Parse(e)) || !subEditions.contains(e)) << e;
        }
      }
    }
  }
}

// The result sub-tabs are grids of the totals window, one column width per column of the
// grid; a kind with a management file has one in each job kind it is in, and kinds share a
// sub-tab only when they stand next to each other.
TEST(DeliverableKinds, ResultTabsAreGridsOfTheTotalsWindow) {
  for (const JobKind job : kJobs) {
    std::set<std::string_view> sheets, grids;
    std::string_view previous;
    for (const DeliverableKind* kind : KindsOf(job)) {
      SCOPED_TRACE(Letter(job) + " " + std::string(kind->folder));
      const ResultTab& tab = TabOf(job, *kind);
      EXPECT_EQ(tab.tabSheet.empty(), kind->managementXml.empty());
      if (tab.tabSheet.empty()) continue;
      EXPECT_TRUE(tab.tabSheet.starts_with("TabSheet" + Letter(job))) << tab.tabSheet;
      EXPECT_EQ(tab.grid, "SGrid" + std::string(tab.tabSheet.substr(8)));
      EXPECT_FALSE(tab.caption.empty());
      if (tab.tabSheet != previous) {
        EXPECT_TRUE(sheets.insert(tab.tabSheet).second) << tab.tabSheet;
        EXPECT_TRUE(grids.insert(tab.grid).second) << tab.grid;
      }
      previous = tab.tabSheet;
      const snapshot::GridLayout* grid = nullptr;
      for (const snapshot::GridLayout& g : snapshot::kTotalsGrids) {
        if (g.name == tab.grid) grid = &g;
      }
      ASSERT_NE(grid, nullptr) << tab.grid;
      EXPECT_EQ(tab.widths.size(), grid->columns.size()) << tab.grid;
    }
  }
}

TEST(DeliverableKinds, DtdPatternsMatchByCharacterAndRun) {
  const DeliverableKind* report = FindKind("REPORT");
  const DeliverableKind* registerKind = FindKind("REGISTER");
  ASSERT_TRUE(report && registerKind);
  EXPECT_EQ(FindKind("REPORT\\ORG"), nullptr);
  struct Case {
    const DeliverableKind* kind;
    std::string_view dtd;
    bool fits;
  };
  const Case cases[] = {
      {report, "REPORT\\REP05.DTD", true},          {report, "REPORT\\REP5.DTD", false},
      {report, "REPORT\\REP055.DTD", false},        {report, "OPENREP\\REP05.DTD", false},
      {registerKind, "REGISTER\\REGISTER01.DTD", true}, {registerKind, "REGISTER\\REGISTERD04.DTD", true},
      {registerKind, "REGISTER\\REGISTER.DT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsDtdPattern(*c.kind, c.dtd), c.fits) << c.dtd;
}

// The folder lists are numbered 1..n without a gap or a list shared by two kinds; the
// folders and captions of the totals are each the kind's own and named once per job kind.
TEST(DeliverableKinds, FolderListsAndCountedFoldersAreOneEach) {
  std::vector<std::size_t> lists;
  for (const DeliverableKind& kind : DeliverableKinds()) {
    const std::vector<FolderList> own = FolderListsOf(kind);
    lists.insert(lists.end(), own.begin(), own.end());
  }
  const std::set<std::size_t> unique(lists.begin(), lists.end());
  EXPECT_EQ(unique.size(), lists.size());
  ASSERT_FALSE(unique.empty());
  EXPECT_EQ(*unique.begin(), 1u);
  EXPECT_EQ(*unique.rbegin(), unique.size());

  for (const JobKind job : kJobs) {
    std::set<std::string_view> paths, captions, folders;
    for (const DeliverableKind* kind : KindsOf(job)) {
      SCOPED_TRACE(Letter(job) + " " + std::string(kind->folder));
      EXPECT_TRUE(folders.insert(kind->folder).second);
      EXPECT_FALSE(kind->counted.empty());
      EXPECT_FALSE(kind->standardsCaption.empty());
      EXPECT_FALSE(kind->reportStandardsCaption.empty());
      for (const CountedFolder& folder : kind->counted) {
        EXPECT_TRUE(Under(folder.path, kind->folder) && folder.path.ends_with('\\')) << folder.path;
        EXPECT_TRUE(paths.insert(folder.path).second) << folder.path;
        EXPECT_TRUE(captions.insert(folder.caption).second) << folder.caption;
      }
    }
  }
}

}  // namespace
}  // namespace varnel::shared
