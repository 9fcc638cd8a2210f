/*
 * Checks the management XML that lists other electronic data files, and later whether the listed
 * files exist. While parsing, each element has its line breaks removed, non-empty file names are
 * written to a work file, and the value then goes through the generic check with this family's own
 * rule. The existence check works from that work file, so the parse has to come first.
 */
#include "boring/othrfls.h"

#include <optional>

#include "boring/family.h"
#include "boring/file_refs.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/unique_list.h"
#include "shared/boring_calls.h"

namespace varnel::boring {
namespace {

constexpr GuidelineCodes kGuidelineCodes{kOthrflsGuidelineCivil, kOthrflsGuidelineTelecom, kOthrflsGuidelineMech};

constexpr std::string_view kDataFileName = "電子データファイル名";

// State of one parse. CheckGuideline gets editionTag by address and the file name rule reads it,
// so a name is judged by the tag held when its element arrives.
struct OthrflsCall : ManagementCall {
  using ManagementCall::ManagementCall;
  runtime::UniqueList files;
  std::optional<frame::RecordFile<shared::FileRefRecord>> othrflsFile;
};

int CheckOthrflsValue(runtime::CallContext& ctx, OthrflsCall& o, std::string_view name, std::string_view value) {
  if (name == kGuideline) return CheckGuideline(o.traits, o.kind, value, kGuidelineCodes, &o.editionTag);
  if (name == kDataFileName) {
    // A repeated name gets its own row here and still goes on to the name rule, so one value can
    // be reported for both.
    if (!runtime::AddUniqueValue(o.files, value)) AppendOwnRow(ctx, name, value, kOthrflsFileRepeated);
    return IsOtherFileName(o.traits, o.editionTag, value) ? -1 : kOthrflsFileName;
  }
  return -1;
}

void CheckOthrflsElement(runtime::CallContext& ctx, OthrflsCall& o, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  // The file is dereferenced without a test: openWorkFiles must have run before the walk
  // dispatches an element.
  if (e.name == kDataFileName && !value.empty()) o.othrflsFile->Append({ctx.mediaNo, ctx.elementOrdinal, 0, value});
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckOthrflsValue(ctx, o, name, v);
  };
  CheckManagementElement(ctx, e.name, value, hooks);
}

}  // namespace

// Splits at the last dot: "a.b.txt" has base "a.b" and extension "txt". A name without a dot, or
// with nothing on either side of it, is refused.
bool IsOtherFileName(const BoringTraits& traits, std::string_view editionTag, std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::size_t base = CharCount(name.substr(0, dot)), ext = CharCount(name.substr(dot + 1));
  // With the short limit, "REPORT01.PDF" fits at 8 and 3, while "REPORT001.PDF" fails with a base
  // of 9.
  const std::size_t extMax = HasTag(traits.longExtensionTags, editionTag) ? 55 : 3;
  if (base < 1 || base > 8 || ext < 1 || ext > extMax) return false;
  return runtime::GetInvalidCharsKind3(name).empty();
}

std::int32_t ParseOthrfls(VarnelCall* call, const BoringTraits& traits) {
  OthrflsCall o(traits);
  runtime::FrameHooks hooks;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) { o.othrflsFile.emplace(ctx.workFolder / kOthrflsFile); };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckOthrflsElement(ctx, o, e); };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // The file is still unset if the opening hook never ran.
    if (o.othrflsFile) o.othrflsFile->Close();
  };
  // The hooks hold o by reference, so it has to stay alive until this call returns.
  return RunManagementParse(call, o, std::move(hooks));
}

std::int32_t CheckOthrflsFilesExist(VarnelCall* call, const BoringTraits& traits) {
  const auto args = shared::boring::Unpack<shared::boring::ExistsArgs>(*call);
  // The record size must be that of the type CheckOthrflsElement appends, or the work file would
  // be cut at the wrong places.
  return frame::RunExists(call, traits.policy,
                          {ListedFileExists(kOthrflsFile, shared::kRecordSize<shared::FileRefRecord>, kOthrflsXml,
                                            kDataFileName, kOthrflsFileMissing, args.lists[0], args.mediaCount)});
}

}  // namespace varnel::boring
