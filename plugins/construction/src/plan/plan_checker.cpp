/*
 * Checks the values of the construction plan's management file during a parse and, in a second
 * export, whether the original files it names exist. ParsePlan keeps one PlanCall that its hooks
 * share: the preamble finds the naming edition, the work files are opened, and the walk passes
 * elements to CheckPlanElement. There the title and the records are brought up to date before the
 * generic check calls CheckPlanValue for the value rules. CheckPlanFilesExist takes its file names
 * from the record file that the parse writes.
 */
#include "construction/plan_checker.h"

#include <memory>
#include <optional>

#include "frame/checker_exports.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/raw_scan.h"
#include "runtime/unique_list.h"
#include "shared/folder_layout.h"

namespace varnel::construction {
namespace {

constexpr std::string_view kPlanGroup = "施工計画書情報";
constexpr std::string_view kPlanTitle = "施工計画書名称";
constexpr std::string_view kPlanFileName = "施工計画書オリジナルファイル名";
constexpr std::string_view kSerialNo = "シリアル番号";

// State of one parse call.
struct PlanCall {
  explicit PlanCall(const ConstructionTraits& t) : traits(t) {}
  const ConstructionTraits& traits;
  std::string namingEdition;
  std::string title;  // of the current 施工計画書情報
  // Both lists last for the whole parse call, so a repeat is found across all plan groups and not
  // just within one.
  runtime::UniqueList serials;
  runtime::UniqueList fileNames;
  std::optional<frame::RecordFile<frame::OrgFileRecord>> orgFile;
  std::optional<frame::RecordFile<frame::OrgFileRecord>> serialFile;
};

// Gives back one code, or -1 for no finding. Repeats are appended here directly, so a repeated
// serial number with a leading zero gets two rows.
int CheckPlanValue(runtime::CallContext& ctx, PlanCall& plan, std::string_view name, std::string_view value) {
  const auto repeated = [&](std::string_view element, int code) {
    ctx.AppendAtElement({.name = element, .data = value, .err = code});
  };
  if (name == kSerialNo) {
    if (!runtime::AddUniqueValue(plan.serials, value)) repeated(kSerialNo, kPlanSerialRepeated);
    return runtime::HasNoLeadingZero(value) ? -1 : kPlanSerialLeadingZero;
  }
  if (name == kPlanFileName) {
    if (!runtime::AddUniqueValue(plan.fileNames, value)) repeated(kPlanFileName, kPlanFileNameRepeated);
    return IsPlanFileName(plan.traits, plan.namingEdition, value) ? -1 : kPlanFileNameForm;
  }
  return -1;
}

void CheckPlanElement(runtime::CallContext& ctx, PlanCall& plan, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kPlanGroup) {
    // Without this, a group that lacks a title would hand the previous group's title to its file
    // records.
    plan.title.clear();
  } else if (e.name == kPlanTitle) {
    plan.title = value;
  } else if (e.name == kPlanFileName) {
    // Takes the title read so far in the group; a title that follows the file name is not in the
    // record.
    plan.orgFile->Append({ctx.mediaNo, e.ordinal, 0, plan.title, value});
  } else if (e.name == kSerialNo) {
    plan.serialFile->Append({ctx.mediaNo, e.ordinal, 0, {}, value});
  }
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckPlanValue(ctx, plan, name, v);
  };
  // Passes the value as read, line breaks included; the copy without them serves the title and the
  // records.
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

std::int32_t ParsePlan(VarnelCall* call, const ConstructionTraits& traits) {
  PlanCall plan(traits);
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  // The edition must be known before the first file name is checked, since an empty one selects
  // the 12-character limit in IsPlanFileName.
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // A missing INDEX_C.XML, or one without the guideline, leaves the short-name rule.
    plan.namingEdition = runtime::NamingEditionOf(ctx, "INDEX_C.XML", shared::Feature::DocumentNamesBy, traits.edition);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    plan.orgFile.emplace(ctx.workFolder / kPlanOrgFile);
    plan.serialFile.emplace(ctx.workFolder / kSirialPlanFile);
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckPlanElement(ctx, plan, e);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (plan.orgFile) plan.orgFile->Close();
    if (plan.serialFile) plan.serialFile->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

std::int32_t CheckPlanFilesExist(VarnelCall* call, const ConstructionTraits& traits) {
  // A null call is tested for here because these arguments are evaluated before RunExists is
  // entered.
  return frame::RunExists(call, traits.policy,
                          {frame::OrgFileExists(std::string(kPlanOrgFile), std::string(kPlanXml),
                                                std::string(kPlanFileName), kPlanFileMissing,
                                                frame::FolderList(call, 0), call ? call->mediaCount : 0)});
}

}  // namespace varnel::construction
