#pragma once
// The message tables beside the program (CheckFile\ErrMsg.CSV, TaisyoMsg.CSV), loaded on
// the first listing of findings and kept for the program's later runs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnel::engine {

// One row of ErrMsg.CSV / TaisyoMsg.CSV.
struct TNewErrMsgTbl {
  std::string FName;
  std::string YoryoVer;
  int ErrCode = 0;
  std::string MsgCp932;  // the message as the table holds it, decoded when a finding shows it
};

// A message table: the lines of its rows as the file holds them, and, from the first lookup
// on, the rows and the first row of each file, edition and code, so that the text of a
// finding is found without a pass over the table. Most runs list no finding that needs a
// table: they read it and test the code of each row, but make no row of it.
class MessageTable {
 public:
  // The code of a row (the line of the file without its line end), as the load reads it:
  // nullopt when the row has no readable code.
  static std::optional<int> RowCode(std::string_view line);
  // The same of a line of a table that holds no double quote at all.
  static std::optional<int> PlainRowCode(std::string_view line);

  // Takes the file's bytes and the [begin, end) spans of the lines of its rows.
  void Keep(std::string bytes, std::vector<std::pair<std::size_t, std::size_t>> lines);
  bool Empty() const { return lines_.empty(); }
  std::size_t RowCount() const { return lines_.size(); }
  // The message (CP932) of the first row of the file key, edition and code; nullptr when none.
  const std::string* Find(const std::string& key, const std::string& edition, int code) const;

 private:
  void Index() const;

  std::string bytes_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;
  mutable bool indexed_ = false;
  mutable std::vector<TNewErrMsgTbl> rows_;
  mutable std::unordered_map<std::string, std::size_t> firstOf_;
};

struct MessageTables {
  MessageTable errMsg;     // ErrMsg.CSV: the message of a finding
  MessageTable taisyoMsg;  // TaisyoMsg.CSV: its explanation
};

}  // namespace varnel::engine
