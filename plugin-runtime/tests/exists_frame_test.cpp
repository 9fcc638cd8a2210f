/*
 * Runs the existence check over a two-record list that is held in memory, with hooks that stand
 * for the plug-in's lookup. The check leaves two results, which are read back separately: the
 * found mark written into each list record, and a row in the result store for the document that no
 * medium holds. The store must exist before the context opens it, and the context must be closed
 * before its rows are read.
 */
#include "runtime/exists_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/memory_files.h"
#include "runtime/call_context.h"
#include "shared/record_layouts.h"
#include "shared/result_store.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

// A run keeps the plan list in memory: the existence check marks its records there, in place,
// and reports the missing documents as it does for a list on disk.
TEST(ExistsFrame, AListKeptInMemoryIsMarkedInPlaceAndItsMissingDocumentsReported) {
  testing::TempEnv env;
  // Must come before the list is written, or the list would land on disk and the exists()
  // assertion below would fail.
  platform::memory_files::KeepBelow(env.work());
  const auto list = env.work() / "PlanOrgFile.BIN";
  ASSERT_TRUE(shared::WriteRecordFile(list, std::vector<shared::OrgFileRecord>{{1, 3, 0, "計画", "PLA01_01.PDF"},
                                                                               {1, 9, 0, "計画", "PLA01_02.PDF"}}));
  ASSERT_FALSE(std::filesystem::exists(list));
  ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));

  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.OpenErrData();
  ExistsWorkFile entry;
  entry.workFile = "PlanOrgFile.BIN";
  entry.recordSize = shared::kRecordSize<shared::OrgFileRecord>;
  entry.xmlPath = "PLAN\\PLAN.XML";
  entry.missingCode = 120;
  entry.listed = [](std::span<const std::uint8_t> r) {
    return ListedFile{shared::GetField(r, &shared::OrgFileRecord::fileName), "施工計画書オリジナルファイル名"};
  };
  // The returned number becomes the record's found mark: 2 for PLA01_01.PDF. A 0 means missing and
  // leads to the row with code 120.
  entry.findMedium = [](CallContext&, std::span<const std::uint8_t> r) {
    return shared::GetField(r, &shared::OrgFileRecord::fileName) == "PLA01_01.PDF" ? 2 : 0;
  };
  CheckWorkFileExistence(ctx, entry);
  ctx.CloseErrData();
  EXPECT_FALSE(ctx.abort);

  const auto records = shared::ReadRecordFile<shared::OrgFileRecord>(list);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].found, 2);
  EXPECT_EQ((*records)[1].found, 0);
  const auto rows = shared::ReadAllRows(env.work() / "ERRDATA.cds");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  // The index is the 9 stored in the record, not its position in the list.
  EXPECT_EQ((*rows)[0].idx, 9);
  EXPECT_EQ((*rows)[0].data, "PLA01_02.PDF");
  EXPECT_EQ((*rows)[0].err, 120);
  // The setting outlives this test, so the empty path takes it back for the tests that follow.
  platform::memory_files::KeepBelow({});
}

}  // namespace
}  // namespace varnel::runtime
