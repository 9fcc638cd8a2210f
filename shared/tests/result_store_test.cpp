#include "shared/result_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "scratch.h"
#include "store_opens.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

ErrDataRow Row(int mno, std::string fname, double idx, int err, std::string name = "要素") {
  ErrDataRow r;
  r.mno = mno;
  r.fname = std::move(fname);
  r.idx = idx;
  r.err = err;
  r.name = std::move(name);
  return r;
}

class ResultStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateEmptyStore(file_)); }
  testing::ScratchDir dir_;
  fs::path file_ = dir_ / "ERRDATA.cds";
};

TEST_F(ResultStore, TemplateBesideTheProgramsIsAnEmptyStore) {
  const fs::path tmpl = fs::path(VARNEL_BIN_DIR) / "ERRDATA_BAK.cds";
  ASSERT_TRUE(fs::exists(tmpl));
  fs::copy_file(tmpl, dir_ / "copy.cds");
  auto rows = ReadAllRows(dir_ / "copy.cds");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  EXPECT_TRUE(ResultStoreWriter::Open(dir_ / "copy.cds"));
}

TEST_F(ResultStore, RowsComeBackInReadingOrder) {
  // Appended in call order; read by MNO, FNAME, IDX, ERR and then insertion.
  const std::vector<ErrDataRow> appended = {
      Row(2, "1INDEX_C.XML", 1, 1), Row(1, "SZPHOTO\\PHOTO.XML", 3, 2), Row(1, "1INDEX_C.XML", 10, 3),
      Row(1, "1INDEX_C.XML", 2, 3, "first"), Row(1, "1INDEX_C.XML", 2, 1), Row(1, "S1DRAWING\\DRAWING.XML", 1.5, 1),
      Row(1, "1INDEX_C.XML", 2, 3, "second"), Row(1, "SYSURVEY\\SURVEY.XML", 1, 1),
  };
  auto writer = ResultStoreWriter::Open(file_);
  ASSERT_TRUE(writer);
  for (const ErrDataRow& r : appended) ASSERT_TRUE(writer->Append(r));
  ASSERT_TRUE(writer->Commit());
  writer.reset();

  using Key = std::tuple<int, std::string, double, int, std::string>;
  const std::vector<Key> expected = {
      {1, "1INDEX_C.XML", 2, 1, "要素"},     {1, "1INDEX_C.XML", 2, 3, "first"},
      {1, "1INDEX_C.XML", 2, 3, "second"},   {1, "1INDEX_C.XML", 10, 3, "要素"},
      {1, "S1DRAWING\\DRAWING.XML", 1.5, 1, "要素"}, {1, "SYSURVEY\\SURVEY.XML", 1, 1, "要素"},
      {1, "SZPHOTO\\PHOTO.XML", 3, 2, "要素"}, {2, "1INDEX_C.XML", 1, 1, "要素"},
  };
  auto rows = ReadAllRows(file_);
  ASSERT_TRUE(rows);
  std::vector<Key> got;
  for (const ErrDataRow& r : *rows) got.emplace_back(r.mno, r.fname, r.idx, r.err, r.name);
  EXPECT_EQ(got, expected);
}

TEST_F(ResultStore, TextsAreCutToTheirCp932Sizes) {
  std::string kanji;
  for (int i = 0; i < 300; ++i) kanji += "橋";  // 600 CP932 bytes
  ErrDataRow r = Row(1, "1" + kanji, 1, 2, kanji);
  r.data = "x" + kanji;
  r.errStr = kanji;
  r.kind = 4;
  r.len = 254;
  r.fixLen = 5;
  auto writer = ResultStoreWriter::Open(file_);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->Append(r));
  ASSERT_TRUE(writer->Commit());
  auto rows = ReadAllRows(file_);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  const ErrDataRow& back = (*rows)[0];
  EXPECT_EQ(back.fname, "1" + kanji.substr(0, 126 * 3));  // 253 bytes: one more would split a character
  EXPECT_EQ(back.name, kanji.substr(0, 127 * 3));
  EXPECT_EQ(back.data, "x" + kanji.substr(0, 255 * 3));
  EXPECT_EQ(back.errStr, kanji.substr(0, 127 * 3));
  EXPECT_EQ(std::tie(back.kind, back.len, back.fixLen), std::make_tuple(4, 254, 5));
}

TEST_F(ResultStore, TextIsDataNeverSql) {
  const std::string nasty = "'); DROP TABLE ErrData; --";
  auto writer = ResultStoreWriter::Open(file_);
  ASSERT_TRUE(writer);
  ErrDataRow r = Row(1, nasty, 1, 1, nasty);
  r.data = nasty;
  ASSERT_TRUE(writer->Append(r));
  ASSERT_TRUE(writer->Commit());
  auto rows = ReadAllRows(file_);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].data, nasty);
}

TEST_F(ResultStore, UncommittedRowsAreRolledBack) {
  {
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", 1, 1)));
  }
  EXPECT_TRUE(ReadAllRows(file_)->empty());
  // Later calls append to what earlier calls saved.
  for (int call = 0; call < 2; ++call) {
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", call, 1)));
    ASSERT_TRUE(writer->Commit());
    EXPECT_FALSE(writer->Append(Row(1, "1INDEX_C.XML", 9, 1)));  // nothing after the save
  }
  EXPECT_EQ(ReadAllRows(file_)->size(), 2u);
}

TEST_F(ResultStore, OnlyExistingStoresOpen) {
  std::string error;
  const fs::path missing = dir_ / "none.cds";
  EXPECT_FALSE(ResultStoreWriter::Open(missing, &error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(fs::exists(missing));  // never created by a writer
  EXPECT_FALSE(ReadAllRows(missing));

  testing::WriteBytes(dir_ / "text.cds", "not a database");
  error.clear();
  EXPECT_FALSE(ResultStoreWriter::Open(dir_ / "text.cds", &error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(ReadAllRows(dir_ / "text.cds"));

  // Another SQLite file is not a store either.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "other.db").string().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE ErrData(x)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(ResultStoreWriter::Open(dir_ / "other.db"));
  EXPECT_FALSE(ReadAllRows(dir_ / "other.db"));
}


// A store held open for a run and lent: every writer of the file appends through the one
// connection, each still saved on its own; without the loan, or lent for another file,
// each writer opens the file.
TEST_F(ResultStore, WritersOfALentStoreOpenNoFile) {
  auto held = varnel::shared::ResultStore::Open(file_);
  ASSERT_TRUE(held);
  const fs::path other = dir_ / "other.cds";
  ASSERT_TRUE(CreateEmptyStore(other));
  struct Case {
    const char* name;
    bool lent;
    fs::path file;
    int opens;
  } cases[] = {{"lent", true, file_, 0}, {"not lent", false, file_, 2}, {"lent for another file", true, other, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<varnel::shared::ResultStore::Loan> loan;
    if (c.lent) loan.emplace(*held);
    const auto before = ReadAllRows(c.file)->size();
    {
      const varnel::testing::StoreOpens opens;
      for (int call = 1; call <= 2; ++call) {
        auto writer = ResultStoreWriter::Open(c.file);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", call, 1)));
        ASSERT_TRUE(writer->Commit());
      }
      EXPECT_EQ(opens.count(), c.opens);
    }
    EXPECT_EQ(ReadAllRows(c.file)->size(), before + 2);  // saved, seen by another reader
  }
  // A writer left unsaved rolls back and leaves the lent connection free for the next.
  const varnel::shared::ResultStore::Loan loan(*held);
  const auto before = ReadAllRows(file_)->size();
  {
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", 9, 1)));
  }
  auto writer = ResultStoreWriter::Open(file_);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->Commit());
  EXPECT_EQ(ReadAllRows(file_)->size(), before);
}

// Saves through the held connection make no file beside the store: a journal there would be
// one more file made and removed for every call; a writer of its own still journals on disk.
TEST_F(ResultStore, SavesThroughTheHeldStoreJournalInMemory) {
  auto held = varnel::shared::ResultStore::Open(file_);
  ASSERT_TRUE(held);
  const fs::path journal = file_.string() + "-journal";
  for (const bool lent : {true, false}) {
    SCOPED_TRACE(lent ? "lent" : "not lent");
    std::optional<varnel::shared::ResultStore::Loan> loan;
    if (lent) loan.emplace(*held);
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", i, 1, std::string(200, 'x'))));
    EXPECT_EQ(fs::exists(journal), !lent);
    ASSERT_TRUE(writer->Commit());
  }
  EXPECT_EQ(ReadAllRows(file_)->size(), 100u);
  // A loan rolled back leaves the rows saved before.
  {
    const varnel::shared::ResultStore::Loan loan(*held);
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", 99, 1)));
  }
  EXPECT_EQ(held->ReadAllRows()->size(), 100u);
}

// Read through the connection held open, the rows are those a reader of the file gets: what
// writers saved through it and through a file of their own, in reading order; no file is opened.
TEST_F(ResultStore, AHeldStoreReadsWhatWasSaved) {
  auto held = varnel::shared::ResultStore::Open(file_);
  ASSERT_TRUE(held);
  ASSERT_TRUE(held->ReadAllRows());
  EXPECT_TRUE(held->ReadAllRows()->empty());
  for (const bool lent : {true, false}) {
    SCOPED_TRACE(lent ? "lent" : "not lent");
    {
      std::optional<varnel::shared::ResultStore::Loan> loan;
      if (lent) loan.emplace(*held);
      auto writer = ResultStoreWriter::Open(file_);
      ASSERT_TRUE(writer);
      ASSERT_TRUE(writer->Append(Row(lent ? 2 : 1, "1INDEX_C.XML", 1, 1, lent ? "lent" : "own")));
      ASSERT_TRUE(writer->Commit());
    }
    std::optional<std::vector<ErrDataRow>> rows;
    {
      const varnel::testing::StoreOpens opens;
      rows = held->ReadAllRows();
      EXPECT_EQ(opens.count(), 0);
    }
    const auto read = ReadAllRows(file_);
    ASSERT_TRUE(rows && read);
    std::vector<std::string> names, expected;
    for (const ErrDataRow& r : *rows) names.push_back(r.name);
    for (const ErrDataRow& r : *read) expected.push_back(r.name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), lent ? 1u : 2u);
  }
}

// A file made anew under a lent store's name is another file: the writers open it, and the
// store held open says it no longer stands there.
TEST_F(ResultStore, AStoreReplacedUnderItsLoanIsOpenedAfresh) {
  auto held = varnel::shared::ResultStore::Open(file_);
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->StillInPlace());
  const varnel::shared::ResultStore::Loan loan(*held);
  ASSERT_TRUE(CreateEmptyStore(file_));
  EXPECT_FALSE(held->StillInPlace());
  {
    auto writer = ResultStoreWriter::Open(file_);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Append(Row(1, "1INDEX_C.XML", 1, 1)));
    ASSERT_TRUE(writer->Commit());
  }
  EXPECT_EQ(ReadAllRows(file_)->size(), 1u);
  // Gone, it is missing as it would be to a writer that opens it.
  fs::remove(file_);
  std::string error;
  EXPECT_FALSE(ResultStoreWriter::Open(file_, &error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(varnel::shared::ResultStore::Open(file_));
}

}  // namespace
}  // namespace varnel::shared
