/*
 * Goes through work files of fixed-size records and notes in the records on which medium each
 * listed document was found. RunExistsExport opens the error data, hands the work files that exist
 * to CheckWorkFileExistence in the order given, and closes the error data even after a stop. Per
 * record, the entry's findMedium yields a medium number, settle decides whether the record is
 * saved and whether a miss is reported, and listed names the missing document. The stop signal in
 * the call context is shared by both loops.
 */
#include "runtime/exists_frame.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/hooks.h"
#include "platform/memory_files.h"
#include "runtime/call_context.h"
#include "runtime/parse_frame.h"
#include "runtime/progress.h"
#include "shared/folder_layout.h"
#include "shared/work_record.h"

namespace varnel::runtime {

void CheckWorkFileExistence(CallContext& ctx, const ExistsWorkFile& entry) {
  const std::filesystem::path path = ctx.workFolder / entry.workFile;
  // The record size is a divisor below, so an entry without one has to leave here.
  if (entry.recordSize == 0) return;
  // The list, one record per listed document, is gone through in one piece and what changed is
  // put back once: in place when the run keeps it in memory, else read whole and written back.
  std::shared_ptr<platform::memory_files::Bytes> kept;
  // Owns the buffer when the file is read from disk; records points either into it or into kept,
  // so both must outlive the loop.
  std::unique_ptr<std::uint8_t[]> loaded;  // not zeroed: only the bytes read are looked at
  std::fstream io;
  std::uint8_t* records = nullptr;
  int total = 0;
  int complete = 0;
  if (shared::work::KeptInMemory(path)) {
    kept = platform::memory_files::Find(path);
    if (!kept) return;
    records = kept->data();
    // Whole records only: 250 bytes at a record size of 100 count as 2, and the 50 bytes left over
    // are not looked at.
    total = complete = static_cast<int>(kept->size() / entry.recordSize);
  } else {
    io.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!io) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    total = ec ? 0 : static_cast<int>(size / entry.recordSize);
    const std::size_t bytes = static_cast<std::size_t>(total) * entry.recordSize;
    loaded = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    io.read(reinterpret_cast<char*>(loaded.get()), static_cast<std::streamsize>(bytes));
    // total comes from the file size and feeds the progress display, while complete counts the
    // records really read and bounds the loop, so a short read never exposes unfilled buffer
    // bytes.
    complete = static_cast<int>(static_cast<std::size_t>(io.gcount()) / entry.recordSize);
    // A short read leaves the stream in a failed state, in which the write at the end would do
    // nothing.
    io.clear();
    records = loaded.get();
  }
  const std::string label3 = entry.xmlPath + entry.itemLabel;
  const std::string& startLabel = entry.startLabel.empty() ? label3 : entry.startLabel;
  const std::string& stepLabel = entry.stepLabel.empty() ? label3 : entry.stepLabel;
  constexpr std::string_view kExistsLabel = "ファイルの存在チェック中";
  ctx.SendProgress(kCheckingLabel, kExistsLabel, startLabel, 0, total);
  std::size_t writtenTo = 0;  // the records up to here are written back
  std::vector<std::uint8_t> record(entry.recordSize);
  for (int i = 0; i < complete; ++i) {
    platform::ProcessMessages();
    if (ctx.abort) break;
    std::uint8_t* const stored = records + static_cast<std::size_t>(i) * entry.recordSize;
    // The callbacks work on a copy. The medium number put into it reaches the stored record only
    // when settle asks for writeBack; otherwise it is dropped with the copy.
    std::copy(stored, stored + entry.recordSize, record.begin());
    ctx.SendProgress(kCheckingLabel, kExistsLabel, stepLabel, 1, total);
    const int found = entry.findMedium ? entry.findMedium(ctx, record) : 0;
    shared::PutInt32(record, kRecordFoundOffset, found);
    const ExistsOutcome outcome = entry.settle ? entry.settle(ctx, record, found) : ExistsOutcome{};
    if (outcome.writeBack) {
      std::copy(record.begin(), record.end(), stored);
      // Marks the end of the last changed record. With 100-byte records and changes in the first
      // and third, 300 bytes go back and the second is rewritten as it was read.
      writtenTo = static_cast<std::size_t>(i + 1) * entry.recordSize;
    }
    if (found != 0 || !outcome.reportMissing) continue;
    // Only a missing document's name is read out of its record.
    const ListedFile listed = entry.listed ? entry.listed(record) : ListedFile{};
    // A record that yields no file name is passed over without an error.
    if (!listed.fileName.empty())
      ctx.AppendErrRecord({.mno = shared::GetInt32(record, kRecordMnoOffset),
                           .fname = entry.xmlPath,
                           .idx = shared::GetInt32(record, kRecordIdxOffset),
                           .name = listed.elementName,
                           .data = listed.fileName,
                           .err = entry.missingCode});
  }
  // Also reached after a stop, so records settled before it are still saved. Records kept in
  // memory were changed in place and need no write.
  if (writtenTo > 0 && !kept) {
    io.seekp(0);
    io.write(reinterpret_cast<const char*>(records), static_cast<std::streamsize>(writtenTo));
  }
}

std::int32_t RunExistsExport(VarnelCall* call, const RuntimePolicy& policy, const std::vector<ExistsWorkFile>& files) {
  CallContext ctx(policy);
  BeginCall(ctx, call);
  ctx.OpenErrData();
  for (const auto& entry : files)
    if (!ctx.abort && shared::WorkFileExists(ctx.workFolder / entry.workFile)) CheckWorkFileExistence(ctx, entry);
  ctx.CloseErrData();
  EndCall(ctx, call);
  // 1 tells the caller the run was stopped; the counters have been handed back by EndCall in
  // either case.
  return ctx.abort ? 1 : 0;
}

}  // namespace varnel::runtime
