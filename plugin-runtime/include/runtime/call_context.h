#pragma once
// The state of one export call (nothing of it outlives the call, though the host keeps
// the plug-in loaded for its run): counters, abort flag, current file, kind, walk counters,
// rule table and the open result store, with AppendErrRecord and the progress step that
// polls the cancel signal.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/edition.h"
#include "runtime/rule_table.h"
#include "shared/result_store.h"

namespace varnel::runtime {

inline constexpr int kNoLimit = 9999;

// One finding as a checker writes it: the fields of a result-store row, named, so that a
// call says which value goes where. Fields left out are 0 or empty.
struct ErrRecord {
  int mno = 0;
  std::string_view fname{};   // relative file name; the sort prefix is added on append
  int idx = 0;                // element index in document order
  std::string_view name{};    // element name
  std::string_view data{};    // element value
  int kind = 0;               // character kind of the rule
  int len = 0;                // maximum byte length of the rule
  int fixLen = 0;             // fixed length of the rule
  std::string_view errStr{};  // offending characters
  int err = 0;                // finding code
};

// The number of the export call in hand, counted up as the outermost call context of a call
// is made: what the runtime keeps outside a context (the tables told missing, the progress
// pace) starts again with each call, as in a plug-in loaded for that one call.
std::uint64_t CallNumber();

class CallContext {
 public:
  explicit CallContext(RuntimePolicy policy);
  ~CallContext();
  CallContext(const CallContext&) = delete;
  CallContext& operator=(const CallContext&) = delete;

  RuntimePolicy policy;
  std::filesystem::path workFolder;     // TMP_C_CHK in the user's temporary folder
  std::filesystem::path programFolder;  // holds CheckFile\ (the host's folder)
  std::string file;                     // current XML, relative, Windows form
  int mediaNo = 0;
  int errCount = 0;
  int errLimit = 0;                     // 0 or less: no test
  bool abort = false;
  std::string checkKind;                // "C", "D" or empty
  int checkMode = 1;                    // 1 checks every element, 0 only walks
  int elementOrdinal = 0;
  int elementTotal = 0;
  TChkTbls rules;

  // FNAME with its sort prefix.
  std::string PrefixedFileName(std::string_view fname) const;

  // Opens the existing store <workFolder>ERRDATA.cds; a failure shows "2" + the reason
  // and sets the abort flag.
  void OpenErrData();
  bool IsStoreOpen() const { return store_ != nullptr; }
  // Commits ("saves") and closes. A failed commit is reported like a store that cannot
  // be opened and sets the abort flag, so its rows are never lost under an empty status.
  void CloseErrData();

  // One row; counts it; applies the limit of findings (stop notice, answered before the
  // send returns; the cancel atom then stops the call). After the first notice the
  // limit is 9999 and the call asks nothing more. A code the policy's declaration lacks for
  // the file throws std::logic_error naming the finding, which fails the export.
  void AppendErrRecord(const ErrRecord& record);
  // A finding at the element in hand: this call's medium, the file and the element the
  // walk stands at take the record's mno, fname and idx.
  void AppendAtElement(ErrRecord record);

  // SendProgress; the cancel signal sets the abort flag.
  void SendProgress(std::string_view label1, std::string_view label2, std::string_view label3, int step, int total);

  std::filesystem::path CheckFileFolder() const { return programFolder / "CheckFile"; }
  // <workFolder> + Windows-form relative path.
  std::filesystem::path WorkPath(std::string_view windowsRel) const;

 private:
  std::unique_ptr<shared::ResultStoreWriter> store_;
  bool limitNoticeSent_ = false;
};

}  // namespace varnel::runtime
