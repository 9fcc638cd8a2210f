/*
 * Checks the XML elements that describe published deliverables and writes one work-file record for
 * each file name met. ParseOpenRep puts the state of one call into hooks that the frame runs: one
 * opens the work file, the walk passes elements to CheckOpenRepElement, and the last closes the
 * file. Title and subtitle are held back until a file name arrives, then go into its record.
 * CheckOpenRepFilesExist works later on the same work file, using its name and size fields.
 */
#include "design/open_report_checker.h"

#include <optional>

#include "design/report_list.h"
#include "frame/checker_exports.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/generic_check.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"

namespace varnel::design {
namespace {

constexpr std::string_view kGroup = "公開用成果品ファイル情報";
constexpr std::string_view kTitle = "公開用成果品名";
constexpr std::string_view kSubtitle = "公開用成果品副題";
constexpr std::string_view kFileName = "公開用成果品ファイル名";

// State of one parse call.
struct OpenRepCall {
  std::string title;  // of the current 公開用成果品ファイル情報
  std::string subtitle;
  runtime::UniqueList fileNames;
  std::optional<frame::RecordFile<frame::OpRepFileRecord>> list;
};

// Returns one finding code, or -1 for none. A repeated name is appended directly instead of
// returned, so one value can raise both findings: a second "OPREP1.PDF" is reported as repeated
// and, being ten characters long, also returns the form code.
int CheckOpenRepValue(runtime::CallContext& ctx, OpenRepCall& o, std::string_view name, std::string_view value) {
  if (name != kFileName) return -1;
  if (!runtime::AddUniqueValue(o.fileNames, value))
    ctx.AppendAtElement({.name = name, .data = value, .err = kOpenRepNameRepeated});
  return IsOpRepFileName(value) ? -1 : kOpenRepNameForm;
}

void CheckOpenRepElement(runtime::CallContext& ctx, OpenRepCall& o, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kGroup) {
    // Without this reset, a group lacking a title or subtitle would write the previous group's
    // text into its record.
    o.title.clear();
    o.subtitle.clear();
  } else if (e.name == kTitle) {
    o.title = value;
  } else if (e.name == kSubtitle) {
    o.subtitle = value;
  } else if (e.name == kFileName) {
    // The record is written before the value is checked, so malformed and repeated names are
    // listed as well.
    o.list->Append({ctx.mediaNo, e.ordinal, 0, o.title, o.subtitle, 0, value});
  }
  // No requiredWhen: an "S" row of this table is never required.
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckOpenRepValue(ctx, o, name, v);
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

// The length fits 5 + 2 + 4 characters, as in "OPREP0A.PDF". Testing it first also keeps substr(5,
// 2) in range.
bool IsOpRepFileName(std::string_view name) {
  // All ASCII: "OPREP", two of 0-9/A-Z, ".PDF".
  return name.size() == 11 && name.starts_with("OPREP") && name.ends_with(".PDF") &&
         runtime::IsUpperAlnum(name.substr(5, 2));
}

std::int32_t ParseOpenRep(VarnelCall* call, const DesignTraits& traits) {
  // The hooks below capture this by reference, so it has to live until RunParse returns.
  OpenRepCall openRep;
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.kindFromExtra = true;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    openRep.list.emplace(ctx.workFolder / shared::work::kOpRepFile);
  };
  runtime::DesignCheckers checkers;
  checkers.openRep = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckOpenRepElement(ctx, openRep, e);
  };
  hooks.walk = runtime::DesignWalkOptions(traits.walk, std::move(checkers));
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (openRep.list) openRep.list->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

// The media count is read before RunExists receives the call, hence the null test in the argument
// list.
std::int32_t CheckOpenRepFilesExist(VarnelCall* call, const DesignTraits& traits) {
  // An empty file name is found nowhere and reported by nobody: its record stays all 0.
  return frame::RunExists(call, traits.policy,
                          {SizedFileExists(std::string(shared::work::kOpRepFile), std::string(kOpenRepXml),
                                           std::string(kFileName), kOpenRepFileMissing, frame::FolderList(call, 0),
                                           call ? call->mediaCount : 0, &frame::OpRepFileRecord::fileName,
                                           &frame::OpRepFileRecord::fileSize)});
}

}  // namespace varnel::design
