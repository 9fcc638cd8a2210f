/*
 * Provides the common frame for exports that check a series of listed XML files, and the steps
 * that open one of them. RunSheetExport sets up the call, runs the caller's checkAll when the list
 * file exists, and sets the final status. For each listed file, OpenSeriesFile goes from path to
 * edition, parse and DTD statement; the first failing step ends the work on that file. The caller
 * gets either a parsed file or nothing, and most refusals leave a message in the shared message
 * file.
 */
#include "boring/sheet_frame.h"

#include "frame/checker_exports.h"
#include "platform/paths.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/export_guard.h"
#include "runtime/parse_frame.h"
#include "runtime/raw_scan.h"
#include "runtime/work_folder.h"
#include "shared/edition.h"
#include "shared/raw_scan.h"

namespace varnel::boring {

std::int32_t RunSheetExport(VarnelCall* call, const BoringTraits& traits, const SheetExport& e) {
  return runtime::GuardExport(call, [&](VarnelCall* c) -> std::int32_t {
    runtime::CallContext ctx(traits.policy);
    runtime::BeginCall(ctx, c);
    runtime::SetCallStatus(c, "");
    ctx.OpenErrData();
    std::error_code ec;
    // Without a list there is nothing to check: no message file is opened and the call ends
    // normally. The error_code form keeps a failed lookup from throwing and treats it as absent.
    if (std::filesystem::exists(ctx.workFolder / e.listFile, ec)) {
      SheetMessageFile messages(ctx.workFolder / e.messageFile);
      e.checkAll(ctx, messages);
    }
    ctx.CloseErrData();
    runtime::EndCall(ctx, c);
    // An aborted run is told apart only by status "4"; the return value is 0 in both cases.
    runtime::SetCallStatus(c, ctx.abort ? "4" : "");
    return 0;
  });
}

std::string SheetEdition(const runtime::CallContext& ctx, std::string_view path, const std::filesystem::path& workCopy) {
  // A value whose closing quote never comes is no version here.
  const std::string version = shared::DtdVersionOf(workCopy, false, false);
  return runtime::EditionFromDtdVersion(ctx.policy, ctx.CheckFileFolder(), path, version);
}

std::optional<platform::XmlParseResult> LoadSheet(const runtime::CallContext& ctx, const std::filesystem::path& file,
                                                  std::string* error) {
  runtime::LoadOutcome loaded = runtime::LoadAndValidate(ctx, file);
  if (!loaded.ok()) {
    if (error) *error = loaded.status.substr(1);  // without the status digit
    return std::nullopt;
  }
  return std::move(loaded.parse);
}

// Searches the raw text, not the parsed tree, and needs both strings to be found.
bool HasDtdStatement(const std::filesystem::path& file) {
  return runtime::FindInRawFile(file, "!DOCTYPE") == "T" && runtime::FindInRawFile(file, ".DTD") == "T";
}

std::optional<SeriesFile> OpenSeriesFile(const runtime::CallContext& ctx, const BoringTraits& traits,
                                         SheetMessageFile& messages, int mediaNo, const std::string& path,
                                         std::initializer_list<std::string_view> names) {
  // A refused name yields no path, so there is no work copy to delete, only a message.
  const auto workCopy = platform::PathFromNames(ctx.workFolder, names);
  if (!workCopy) {
    messages.Write(mediaNo, path, SheetMessage::NotChecked, RefusedNameMessage(path));
    return std::nullopt;
  }
  std::error_code ec;
  // A listed file that is not in the work folder is passed over without a message.
  if (!std::filesystem::is_regular_file(*workCopy, ec)) return std::nullopt;
  const std::string edition = SheetEdition(ctx, path, *workCopy);
  // The edition is settled before parsing, so a file of another edition is reported as not checked
  // and not for its structure.
  if (shared::IsUnknownEdition(edition) || edition != traits.edition) {
    DeleteWorkCopy(ctx, *workCopy);
    messages.Write(
        mediaNo, path, SheetMessage::NotChecked,
        shared::IsUnknownEdition(edition) ? UnknownEditionMessage(mediaNo, path) : OtherEditionMessage(path));
    return std::nullopt;
  }
  std::string error;
  auto loaded = LoadSheet(ctx, *workCopy, &error);
  if (!loaded) {
    DeleteWorkCopy(ctx, *workCopy);
    messages.Write(mediaNo, path, SheetMessage::Structure, error);
    return std::nullopt;
  }
  if (!HasDtdStatement(*workCopy)) {
    // Drops the parsed tree before the file it came from is deleted.
    loaded->document = platform::XmlDocument();
    DeleteWorkCopy(ctx, *workCopy);
    messages.Write(mediaNo, path, SheetMessage::Structure, DtdStatementMessage(path));
    return std::nullopt;
  }
  // On success the work copy stays on disk and its path goes to the caller.
  return SeriesFile{*workCopy, std::move(loaded)};
}

void DeleteWorkCopy(const runtime::CallContext& ctx, const std::filesystem::path& file) {
  // Deletes only below the work folder; any other path is silently left alone.
  if (platform::LiesWithin(ctx.workFolder, file)) runtime::ForceDeleteFile(file);
}

}  // namespace varnel::boring
