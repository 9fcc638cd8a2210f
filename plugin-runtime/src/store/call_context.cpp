/*
 * Carries the state of one plugin call: its result store, its count of findings and the abort
 * flag. OpenErrData has to run before findings are added, and CloseErrData commits them.
 * AppendAtElement stamps a record with the current position and hands it to AppendErrRecord, which
 * checks the code, stores the row and watches the limit. Store failures are shown to the user and
 * raise abort, which nothing here lowers again.
 */
#include "runtime/call_context.h"

#include <stdexcept>
#include <string>

#include "platform/hooks.h"
#include "platform/paths.h"
#include "runtime/finding_codes.h"
#include "runtime/progress.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"

namespace varnel::runtime {

namespace {

// Shared by the contexts of the process; number changes only when open leaves zero.
struct Calls {
  std::uint64_t number = 0;
  int open = 0;  // call contexts alive
};

Calls& TheCalls() {
  static Calls calls;
  return calls;
}

}  // namespace

std::uint64_t CallNumber() { return TheCalls().number; }

CallContext::CallContext(RuntimePolicy p) : policy(p), programFolder(platform::ProgramFolder()) {
  // Only the outermost context starts a new number: the first raises it from 0 to 1, and one
  // opened while that lives still sees 1.
  if (TheCalls().open++ == 0) ++TheCalls().number;
}

CallContext::~CallContext() { --TheCalls().open; }

std::filesystem::path CallContext::WorkPath(std::string_view windowsRel) const {
  return platform::JoinWindowsPath(workFolder, windowsRel);
}

std::string CallContext::PrefixedFileName(std::string_view fname) const {
  // With a checkKind of "D", "INDEX_D.XML" is stored as "1INDEX_D.XML". An empty kind is skipped,
  // or "INDEX_.XML" would match.
  if (!checkKind.empty() && fname == "INDEX_" + checkKind + ".XML") return "1" + std::string(fname);
  if (fname == "SURVEY\\SURVEY.XML") return "S1" + std::string(fname);
  if (policy.surveyPrefixes) {
    if (fname == "SURVEY\\OTHRSOYO\\SURV_OYO.XML") return "SY" + std::string(fname);
    if (fname == "SURVEY\\DOC\\SURV_DOC.XML") return "SZ" + std::string(fname);
  }
  return std::string(fname);
}

void CallContext::OpenErrData() {
  std::string error;
  store_ = shared::ResultStoreWriter::Open(workFolder / std::string(shared::work::kResultStore), &error);
  if (!store_) {
    platform::ShowMessage("2" + error, platform::BoxIcon::Error);
    abort = true;
  }
}

void CallContext::CloseErrData() {
  // Without a store there is nothing to commit, so a second close does nothing.
  if (!store_) return;
  std::string error;
  const bool saved = store_->Commit(&error);
  // The store is dropped even when the commit failed; a later append then reports that no store is
  // open.
  store_.reset();
  if (!saved) {
    // Rows that did not reach the store must not pass under an empty status.
    platform::ShowMessage("2" + (error.empty() ? std::string("結果ファイルを保存できませんでした。") : error),
                          platform::BoxIcon::Error);
    abort = true;
  }
}

void CallContext::AppendAtElement(ErrRecord record) {
  // The record came by value, so the caller's copy keeps its own position fields.
  record.mno = mediaNo;
  record.fname = file;
  record.idx = elementOrdinal;
  AppendErrRecord(record);
}

void CallContext::AppendErrRecord(const ErrRecord& record) {
  // A code no table declares is a checker's fault: listed, it would have no text to show.
  if (policy.codes != nullptr) {
    // The key is built from the plain file name, before PrefixedFileName changes it for the row.
    const std::string key = shared::FindingFileKey(record.fname);
    if (!policy.codes->Declares(key, record.err)) {
      // Thrown before the row is built, so an undeclared finding is neither stored nor counted.
      throw std::logic_error(UndeclaredFindingText(key + "/" + std::to_string(record.err)));
    }
  }
  shared::ErrDataRow row;
  row.mno = record.mno;
  row.fname = PrefixedFileName(record.fname);
  row.idx = record.idx;
  row.name = std::string(record.name);
  row.data = std::string(record.data);
  row.kind = record.kind;
  row.len = record.len;
  row.fixLen = record.fixLen;
  row.errStr = std::string(record.errStr);
  row.err = record.err;
  if (!store_ || !store_->Append(row)) {
    platform::ShowMessage("1" + std::string(store_ ? "結果ファイルに書き込めませんでした。" : "結果ファイルが開かれていません。"),
                          platform::BoxIcon::Error);
    abort = true;
  }
  ++errCount;  // counted also when lost
  // A limit of zero or less switches the notice off. The flag keeps it to one notice per context,
  // even if errLimit is set again later.
  if (errLimit > 0 && errCount >= errLimit && !limitNoticeSent_) {
    limitNoticeSent_ = true;
    SendStopNotice(std::to_string(errLimit));
    // The host has answered before the send returned: the atom is there when it stops.
    errLimit = kNoLimit;
    if (TakeStopAtom()) abort = true;
  }
}

void CallContext::SendProgress(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                               int total) {
  // The qualifier is needed: inside the class, the plain name would find this method instead of
  // the free function.
  if (runtime::SendProgress(label1, label2, label3, step, total)) abort = true;
}

}  // namespace varnel::runtime
