#include "runtime/exists_frame.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/hooks.h"
#include "runtime/call_context.h"
#include "runtime/parse_frame.h"
#include "runtime/progress.h"
#include "shared/work_record.h"

namespace varnel::runtime {

void CheckWorkFileExistence(CallContext& ctx, const ExistsWorkFile& entry) {
  const std::filesystem::path path = ctx.workFolder / entry.workFile;
  std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!io || entry.recordSize == 0) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  const int total = ec ? 0 : static_cast<int>(size / entry.recordSize);
  // The list is read in one piece and what changed is written back once: one record per
  // listed document, so it stays small.
  std::vector<std::uint8_t> records(static_cast<std::size_t>(total) * entry.recordSize);
  io.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(records.size()));
  const auto complete = static_cast<int>(static_cast<std::size_t>(io.gcount()) / entry.recordSize);
  io.clear();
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
    const auto stored = records.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * entry.recordSize);
    std::copy(stored, stored + static_cast<std::ptrdiff_t>(entry.recordSize), record.begin());
    ctx.SendProgress(kCheckingLabel, kExistsLabel, stepLabel, 1, total);
    const int found = entry.findMedium ? entry.findMedium(ctx, record) : 0;
    shared::PutInt32(record, kRecordFoundOffset, found);
    const ExistsOutcome outcome = entry.settle ? entry.settle(ctx, record, found) : ExistsOutcome{};
    if (outcome.writeBack) {
      std::copy(record.begin(), record.end(), stored);
      writtenTo = static_cast<std::size_t>(i + 1) * entry.recordSize;
    }
    const ListedFile listed = entry.listed ? entry.listed(record) : ListedFile{};
    if (found == 0 && outcome.reportMissing && !listed.fileName.empty())
      ctx.AppendErrRecord({.mno = shared::GetInt32(record, kRecordMnoOffset),
                           .fname = entry.xmlPath,
                           .idx = shared::GetInt32(record, kRecordIdxOffset),
                           .name = listed.elementName,
                           .data = listed.fileName,
                           .err = entry.missingCode});
  }
  if (writtenTo > 0) {
    io.seekp(0);
    io.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(writtenTo));
  }
}

std::int32_t RunExistsExport(VarnelCall* call, const RuntimePolicy& policy, const std::vector<ExistsWorkFile>& files) {
  CallContext ctx(policy);
  BeginCall(ctx, call);
  ctx.OpenErrData();
  std::error_code ec;
  for (const auto& entry : files)
    if (!ctx.abort && std::filesystem::exists(ctx.workFolder / entry.workFile, ec)) CheckWorkFileExistence(ctx, entry);
  ctx.CloseErrData();
  EndCall(ctx, call);
  return ctx.abort ? 1 : 0;
}

}  // namespace varnel::runtime
