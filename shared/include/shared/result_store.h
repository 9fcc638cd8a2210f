#pragma once
// The result store ERRDATA.cds: one row per finding, as an SQLite 3 database.
// Plug-ins open the existing store (never create it), append in call order inside one
// transaction per export call, and commit as the "save". The main program reads it
// ordered by MNO, FNAME, IDX, ERR and then insertion order.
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

class ResultStoreWriter {
 public:
  // Opens an existing store and begins a transaction; null (with *error) when the file
  // does not exist or is not a store.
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
