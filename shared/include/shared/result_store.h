#pragma once
// The result store ERRDATA.cds: one row per finding, as an SQLite 3 database.
// Plug-ins open the existing store (never create it), append in call order inside one
// transaction per export call, and commit as the "save". The main program reads it
// ordered by MNO, FNAME, IDX, ERR and then insertion order. A host that calls plug-ins
// holds the store open for its run and lends the connection during its calls.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnel::shared {

// One row (TErrData). Texts are UTF-8 here; they are cut to their CP932 byte sizes on append.
struct ErrDataRow {
  int mno = 0;
  std::string fname;   // 254 bytes, with its sort prefix
  double idx = 0;
  std::string name;    // 254 bytes
  std::string data;    // 512 bytes
  int kind = 0;
  int len = 0;
  int fixLen = 0;
  std::string errStr;  // 254 bytes
  int err = 0;
};

inline constexpr std::size_t kFnameBytes = 254;
inline constexpr std::size_t kNameBytes = 254;
inline constexpr std::size_t kDataBytes = 512;
inline constexpr std::size_t kErrStrBytes = 254;

// Writes an empty store with the field list (the template ERRDATA_BAK.cds). False on failure.
bool CreateEmptyStore(const std::filesystem::path& file, std::string* error = nullptr);

// An existing store held open, as a host keeps it for a run: its saves through this
// connection keep their journal in memory and do not wait for the disk.
class ResultStore {
 public:
  // Null (with *error) when the file does not exist or is not a store.
  static std::unique_ptr<ResultStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
  ~ResultStore();
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // False once the open file was removed or renamed: the name then stands for another file.
  bool StillInPlace() const;
  // What ReadAllRows reads of File(), through this connection.
  std::optional<std::vector<ErrDataRow>> ReadAllRows(std::string* error = nullptr) const;

  // While a loan lives, every writer of the process opened for File() writes through this
  // connection instead of opening the file.
  class Loan {
   public:
    explicit Loan(ResultStore& store);
    ~Loan();
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
  };

 private:
  struct Impl;
  ResultStore(std::filesystem::path file, std::unique_ptr<Impl> impl);
  std::filesystem::path file_;
  std::unique_ptr<Impl> impl_;
};

class ResultStoreWriter {
 public:
  // Begins a transaction on the store: through the lent connection when the file's store
  // is lent and still in place, else on the file opened for this writer. Null (with
  // *error) when the file does not exist or is not a store.
  static std::unique_ptr<ResultStoreWriter> Open(const std::filesystem::path& file, std::string* error = nullptr);
  ~ResultStoreWriter();  // rolls back when not committed
  ResultStoreWriter(const ResultStoreWriter&) = delete;
  ResultStoreWriter& operator=(const ResultStoreWriter&) = delete;

  bool Append(const ErrDataRow& row);    // cuts texts to their sizes
  bool Commit(std::string* error = nullptr);

 private:
  struct Impl;
  explicit ResultStoreWriter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// All rows ordered by MNO, FNAME, IDX, ERR, then insertion. Nullopt (with *error) when unreadable.
std::optional<std::vector<ErrDataRow>> ReadAllRows(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace varnel::shared
