// A test-only checker plug-in: the parse frame with a tiny rule table and one value
// rule, a work file of listed files, and the existence frame over it.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/call_context.h"
#include "runtime/exists_frame.h"
#include "runtime/export_guard.h"
#include "runtime/generic_check.h"
#include "runtime/parse_frame.h"
#include "runtime/unique_list.h"
#include "shared/plugin_abi.h"
#include "shared/work_record.h"

namespace {

using namespace varnel;

// The three 4-byte integers take offsets 0, 4 and 8, so the name starts at 12 and 12 + 64 gives
// 76. Both exports use these offsets as plain numbers, so a change of layout must reach each of
// them.
constexpr std::size_t kDemoRecordSize = 76;  // MNo, Idx, FMNo, file name char[64]
// Written by the parse export and read back by the existence export, which therefore has to run
// second on the same work folder.
constexpr const char* kDemoWorkFile = "DemoFile.BIN";
constexpr int kDuplicateCode = 101;
constexpr int kMissingCode = 102;
constexpr int kValueCode = 100;

const runtime::RuntimePolicy kPolicy = runtime::PolicyOf(runtime::RuntimeEdition::R0203);

// Lives for one parse call. The hooks hold it by reference, so it must outlast RunParseExport, and
// duplicates are found only within a single call.
struct DemoState {
  std::unique_ptr<shared::RecordFileWriter> files;
  runtime::UniqueList names;
};

void CheckDemoElement(runtime::CallContext& ctx, DemoState& state, const runtime::ElementEvent& e) {
  runtime::GenericCheckHooks hooks;
  // The answer is an error code, or -1 for no finding: "3" in this element gives 100, "1" and "2"
  // give -1.
  hooks.valueRule = [](std::string_view, std::string_view name, std::string_view value) {
    return name == "区分" && value != "1" && value != "2" ? kValueCode : -1;
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
  if (e.name == "ファイル名" && !e.value.empty()) {
    if (!runtime::AddUniqueValue(state.names, e.value))
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = e.file,
                           .idx = e.ordinal,
                           .name = e.name,
                           .data = e.value,
                           .err = kDuplicateCode});
    // A repeated name gets its finding and still its own record, so a.pdf after A.PDF makes two.
    // Zero filling leaves FMNo at 0, which after the existence run still marks a file that was not
    // found.
    std::array<std::uint8_t, kDemoRecordSize> record{};
    shared::PutInt32(record, 0, ctx.mediaNo);
    shared::PutInt32(record, 4, e.ordinal);
    shared::PutText(record, 12, 64, e.value);
    if (state.files) state.files->Write(record);
  }
}

}  // namespace

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingDemo(VarnelCall* call) {
  return runtime::GuardExport(call, [](VarnelCall* c) {
    DemoState state;
    runtime::FrameHooks hooks;
    hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
      state.files = std::make_unique<shared::RecordFileWriter>(ctx.workFolder / kDemoWorkFile, kDemoRecordSize);
    };
    hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
      CheckDemoElement(ctx, state, e);
    };
    hooks.closeWorkFiles = [&](runtime::CallContext&) {
      if (state.files) state.files->Close();
    };
    return runtime::RunParseExport(c, kPolicy, hooks);
  });
}

VARNEL_EXPORT int32_t FileExistsCheckDemo(VarnelCall* call) {
  return runtime::GuardExport(call, [](VarnelCall* c) {
    runtime::ExistsWorkFile entry;
    entry.workFile = kDemoWorkFile;
    entry.recordSize = kDemoRecordSize;
    entry.xmlPath = "DEMO\\DEMO.XML";
    entry.itemLabel = "ファイル名";
    entry.missingCode = kMissingCode;
    entry.listed = [](std::span<const std::uint8_t> r) {
      return runtime::ListedFile{shared::GetText(r, 12, 64), "ファイル名"};
    };
    // A std::string cannot be built from a null pointer, so a null first list becomes empty text.
    const std::string list = c->folderLists[0] ? c->folderLists[0] : "";
    const int media = c->mediaCount;
    entry.findMedium = [list, media](runtime::CallContext&, std::span<const std::uint8_t> r) {
      return runtime::FindFileMedium(list, shared::GetText(r, 12, 64), media);
    };
    return runtime::RunExistsExport(c, kPolicy, {entry});
  });
}

}  // extern "C"
