/*
 * Keeps the error rows of a run in an SQLite file, marked as a store by a row in its Meta table.
 * CreateEmptyStore makes the file; later opens never create one and refuse a file without the
 * mark. Rows go in through a writer that holds one transaction from Open to Commit, so either all
 * of them are kept or none. The writer takes the connection a ResultStore has lent for that file,
 * if there is one still in place, and otherwise opens its own. Reading returns the rows in sorted
 * order.
 */
#include "shared/result_store.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/cp932.h"
#include "platform/lent_store.h"

namespace varnel::shared {
namespace {

// CreateEmptyStore writes this pair and IsStore compares it, so changing either makes existing
// stores be refused.
constexpr const char* kFormatKey = "format";
constexpr const char* kFormatValue = "VarnelResultStore";

// FNAME orders by SQLite's BINARY collation on UTF-8; the sort prefixes ("1", "S1",
// "SY", "SZ" ...) order the same as in the system code page.
constexpr const char* kSchema =
    "CREATE TABLE Meta(key TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE ErrData(seq INTEGER PRIMARY KEY AUTOINCREMENT, MNO INTEGER, FNAME TEXT, IDX REAL, NAME TEXT,"
    " DATA TEXT, KIND INTEGER, LEN INTEGER, FIXLEN INTEGER, ERRSTR TEXT, ERR INTEGER);"
    "CREATE INDEX ErrDataOrder ON ErrData(MNO, FNAME, IDX, ERR);";

// sqlite3_close refuses while a statement is still unfinalized, so every Stmt must go before its
// Db: declare the Db first.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// SQLite takes file names as UTF-8, whatever the system code page.
std::string PathText(const std::filesystem::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string DbMessage(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// SQLite usually hands back a handle even when the open fails. It is owned before the result is
// checked, so that the failure path can read its message and still close it. A locked file is
// retried for up to 5000 ms before a call fails as busy.
Db OpenDb(const std::filesystem::path& file, int flags, std::string* error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(PathText(file).c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    SetError(error, "結果ファイルを開けません: " + PathText(file) + " (" + DbMessage(raw) + ")");
    return nullptr;
  }
  sqlite3_busy_timeout(raw, 5000);
  return db;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    SetError(error, std::string("結果ファイルの操作に失敗しました: ") + (message ? message : DbMessage(db)));
    sqlite3_free(message);
    return false;
  }
  return true;
}

Stmt Prepare(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    SetError(error, "結果ファイルの形式が正しくありません: " + DbMessage(db));
    return nullptr;
  }
  return Stmt(raw);
}

// A store is an SQLite file whose Meta table says so.
bool IsStore(sqlite3* db, const std::filesystem::path& file, std::string* error) {
  // Without a Meta table the statement does not even prepare. That error is dropped here, as the
  // message below covers this case, a missing row and a wrong value alike.
  Stmt s = Prepare(db, "SELECT value FROM Meta WHERE key = ?1", nullptr);
  bool ok = false;
  if (s) {
    sqlite3_bind_text(s.get(), 1, kFormatKey, -1, SQLITE_STATIC);
    if (sqlite3_step(s.get()) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(s.get(), 0);
      ok = v && std::string_view(reinterpret_cast<const char*>(v)) == kFormatValue;
    }
  }
  if (!ok) SetError(error, "結果ファイルではありません: " + PathText(file));
  return ok;
}

// Whether the file an open connection writes was removed or renamed since it was opened.
bool HasMoved(sqlite3* db) {
  int moved = 0;
  // A file system that cannot tell keeps the connection: it still writes the file it opened.
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

// The limit counts CP932 bytes although UTF-8 is stored, so the bound text can be longer than
// maxBytes. SQLITE_TRANSIENT makes SQLite copy it, since cut is gone before the statement is
// stepped.
void BindText(sqlite3_stmt* s, int index, const std::string& utf8, std::size_t maxBytes) {
  std::string cut = platform::CutToCp932Bytes(utf8, maxBytes);
  sqlite3_bind_text(s, index, cut.data(), static_cast<int>(cut.size()), SQLITE_TRANSIENT);
}

// A NULL column reads as empty text.
std::string ColumnText(sqlite3_stmt* s, int index) {
  const unsigned char* v = sqlite3_column_text(s, index);
  return v ? std::string(reinterpret_cast<const char*>(v), static_cast<std::size_t>(sqlite3_column_bytes(s, index)))
           : std::string();
}

}  // namespace

bool CreateEmptyStore(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // A file that is not there is no error for remove. An old one has to go, as the schema's CREATE
  // TABLE fails on tables that already exist.
  std::filesystem::remove(file, ec);
  if (ec) {
    SetError(error, "結果ファイルを作成できません: " + PathText(file) + " (" + ec.message() + ")");
    return false;
  }
  Db db = OpenDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (!db) return false;
  // Tables and format row go in as one transaction. An early return closes the connection, which
  // rolls it back, so no tables are left without the mark.
  if (!Exec(db.get(), "BEGIN", error) || !Exec(db.get(), kSchema, error)) return false;
  Stmt meta = Prepare(db.get(), "INSERT INTO Meta(key, value) VALUES (?1, ?2)", error);
  if (!meta) return false;
  sqlite3_bind_text(meta.get(), 1, kFormatKey, -1, SQLITE_STATIC);
  sqlite3_bind_text(meta.get(), 2, kFormatValue, -1, SQLITE_STATIC);
  if (sqlite3_step(meta.get()) != SQLITE_DONE) {
    SetError(error, "結果ファイルを作成できません: " + DbMessage(db.get()));
    return false;
  }
  meta.reset();
  return Exec(db.get(), "COMMIT", error);
}

struct ResultStore::Impl {
  Db db;
};

ResultStore::ResultStore(std::filesystem::path file, std::unique_ptr<Impl> impl)
    : file_(std::move(file)), impl_(std::move(impl)) {}

ResultStore::~ResultStore() = default;

std::unique_ptr<ResultStore> ResultStore::Open(const std::filesystem::path& file, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->db = OpenDb(file, SQLITE_OPEN_READWRITE, error);
  if (!impl->db || !IsStore(impl->db.get(), file, error)) return nullptr;
  // The run's own store, gone with its work folder: a crash loses the run whatever the store
  // kept, so its saves neither wait for the disk nor write a journal file beside it.
  Exec(impl->db.get(), "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF", nullptr);
  return std::unique_ptr<ResultStore>(new ResultStore(file, std::move(impl)));
}

bool ResultStore::StillInPlace() const { return !HasMoved(impl_->db.get()); }

// The loan passes on a bare pointer and keeps no hold on the store, so the store must outlive it,
// and so must a writer that took the connection.
ResultStore::Loan::Loan(ResultStore& store) { platform::LendResultStore(store.file_, store.impl_->db.get()); }

ResultStore::Loan::~Loan() { platform::LendResultStore({}, nullptr); }

// Members are destroyed in reverse order: insert is finalized before owned closes.
struct ResultStoreWriter::Impl {
  Db owned;             // the file opened for this writer, or null
  sqlite3* db = nullptr;  // owned or the lent connection
  Stmt insert;
  bool committed = false;
  bool failed = false;
};

ResultStoreWriter::ResultStoreWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// A lent connection stays open after the writer, so closing cannot be relied on to end the
// transaction; left open, it would make the next BEGIN on that connection fail.
ResultStoreWriter::~ResultStoreWriter() {
  if (impl_ && !impl_->committed) {
    impl_->insert.reset();
    Exec(impl_->db, "ROLLBACK", nullptr);
  }
}

std::unique_ptr<ResultStoreWriter> ResultStoreWriter::Open(const std::filesystem::path& file, std::string* error) {
  auto impl = std::make_unique<Impl>();
  // A lent connection whose file was moved away would write rows that nobody finds at this path.
  if (auto* lent = static_cast<sqlite3*>(platform::LentResultStore(file)); lent != nullptr && !HasMoved(lent)) {
    impl->db = lent;
  } else {
    // Never creates: a missing store is an error of the run set-up, not something to paper over.
    impl->owned = OpenDb(file, SQLITE_OPEN_READWRITE, error);
    if (!impl->owned) return nullptr;
    if (!IsStore(impl->owned.get(), file, error)) return nullptr;
    impl->db = impl->owned.get();
  }
  // IMMEDIATE takes the write lock now, so a store another connection is writing shows up here and
  // not at the first row.
  if (!Exec(impl->db, "BEGIN IMMEDIATE", error)) return nullptr;
  impl->insert = Prepare(impl->db,
                         "INSERT INTO ErrData(MNO, FNAME, IDX, NAME, DATA, KIND, LEN, FIXLEN, ERRSTR, ERR)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                         error);
  if (!impl->insert) {
    // No writer exists yet whose destructor would roll back.
    Exec(impl->db, "ROLLBACK", nullptr);
    return nullptr;
  }
  return std::unique_ptr<ResultStoreWriter>(new ResultStoreWriter(std::move(impl)));
}

bool ResultStoreWriter::Append(const ErrDataRow& row) {
  if (impl_->committed) return false;
  sqlite3_stmt* s = impl_->insert.get();
  // SQLite refuses new bindings on a statement that was stepped and not reset.
  sqlite3_reset(s);
  sqlite3_bind_int(s, 1, row.mno);
  BindText(s, 2, row.fname, kFnameBytes);
  sqlite3_bind_double(s, 3, row.idx);
  BindText(s, 4, row.name, kNameBytes);
  BindText(s, 5, row.data, kDataBytes);
  sqlite3_bind_int(s, 6, row.kind);
  sqlite3_bind_int(s, 7, row.len);
  sqlite3_bind_int(s, 8, row.fixLen);
  BindText(s, 9, row.errStr, kErrStrBytes);
  sqlite3_bind_int(s, 10, row.err);
  bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);
  // Stays set: after one lost row Commit refuses, even if later rows go in.
  if (!ok) impl_->failed = true;
  return ok;
}

// A repeated call after success does nothing and returns true. After a failure the transaction is
// left for the destructor to roll back.
bool ResultStoreWriter::Commit(std::string* error) {
  if (impl_->committed) return true;
  if (impl_->failed) {
    // A row that did not go in must not leave a store that looks complete.
    SetError(error, "結果ファイルへの書き込みに失敗しました: " + DbMessage(impl_->db));
    return false;
  }
  impl_->insert.reset();
  if (!Exec(impl_->db, "COMMIT", error)) return false;
  impl_->committed = true;
  return true;
}

namespace {

// seq comes last in the order, so rows equal in MNO, FNAME, IDX and ERR keep the order they were
// appended in.
std::optional<std::vector<ErrDataRow>> ReadRows(sqlite3* db, const std::filesystem::path& file, std::string* error) {
  if (!IsStore(db, file, error)) return std::nullopt;
  Stmt s = Prepare(db,
                   "SELECT MNO, FNAME, IDX, NAME, DATA, KIND, LEN, FIXLEN, ERRSTR, ERR FROM ErrData"
                   " ORDER BY MNO, FNAME, IDX, ERR, seq",
                   error);
  if (!s) return std::nullopt;
  std::vector<ErrDataRow> rows;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    ErrDataRow r;
    r.mno = sqlite3_column_int(s.get(), 0);
    r.fname = ColumnText(s.get(), 1);
    r.idx = sqlite3_column_double(s.get(), 2);
    r.name = ColumnText(s.get(), 3);
    r.data = ColumnText(s.get(), 4);
    r.kind = sqlite3_column_int(s.get(), 5);
    r.len = sqlite3_column_int(s.get(), 6);
    r.fixLen = sqlite3_column_int(s.get(), 7);
    r.errStr = ColumnText(s.get(), 8);
    r.err = sqlite3_column_int(s.get(), 9);
    rows.push_back(std::move(r));
  }
  // The loop also ends on an error; the rows read until then are dropped, not passed off as the
  // whole result.
  if (rc != SQLITE_DONE) {
    SetError(error, "結果ファイルを読み込めません: " + DbMessage(db));
    return std::nullopt;
  }
  return rows;
}

}  // namespace

// Reads through the store's own connection, so it also sees rows that a writer borrowing that
// connection has not committed yet.
std::optional<std::vector<ErrDataRow>> ResultStore::ReadAllRows(std::string* error) const {
  return ReadRows(impl_->db.get(), file_, error);
}

std::optional<std::vector<ErrDataRow>> ReadAllRows(const std::filesystem::path& file, std::string* error) {
  Db db = OpenDb(file, SQLITE_OPEN_READONLY, error);
  if (!db) return std::nullopt;
  return ReadRows(db.get(), file, error);
}

}  // namespace varnel::shared
