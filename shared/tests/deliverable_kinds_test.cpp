#include "shared/deliverable_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "data_folder.h"
#include "shared/edition_registry.h"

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
// family each job kind names is the one the registry binds the management file to.
TEST(DeliverableKinds, FamiliesAndDtdsAgreeWithTheEditionRegistry) {
  for (const DeliverableKind& kind : DeliverableKinds()) {
    for (const JobKind job : kJobs) {
      SCOPED_TRACE(Letter(job) + " " + std::string(kind.folder));
      const ManagementFile* file = kind.managementXml.empty() ? nullptr : RegistryFile(job, kind.managementXml);
      EXPECT_EQ(FamilyOf(job, kind), file ? file->family : PluginFamily::None);
      if (!file) continue;
      EXPECT_FALSE(kind.exports.empty());
      for (const EditionRow& row : file->editions) EXPECT_TRUE(FitsDtdPattern(kind, row.dtd)) << row.dtd;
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
    lists.insert(lists.end(), kind.folderLists.begin(), kind.folderLists.end());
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
