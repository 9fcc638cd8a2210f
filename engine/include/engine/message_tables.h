#pragma once
// The message tables beside the program (CheckFile\ErrMsg.CSV, TaisyoMsg.CSV), loaded on
// the first listing of findings and kept for the program's later runs.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace varnel::engine {

// One row of ErrMsg.CSV / TaisyoMsg.CSV.
struct TNewErrMsgTbl {
  std::string FName;
  std::string YoryoVer;
  int ErrCode = 0;
  std::string MsgCp932;  // the message as the table holds it, decoded when a finding shows it
};

// A message table's rows, and the first row of each file, edition and code, so that the
// text of a finding is found without a pass over the table.
struct MessageTable {
  std::vector<TNewErrMsgTbl> rows;
  std::unordered_map<std::string, std::size_t> firstOf;
};

struct MessageTables {
  MessageTable errMsg;     // ErrMsg.CSV: the message of a finding
  MessageTable taisyoMsg;  // TaisyoMsg.CSV: its explanation
};

}  // namespace varnel::engine
