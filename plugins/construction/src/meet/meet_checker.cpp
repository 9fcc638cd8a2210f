/*
 * Parses MEET.XML element by element, checks the values and writes the references found to four
 * work files: original file names, serial numbers, drawing names and photo serials. ParseMeet sets
 * up the hooks and hands control to the frame, which calls CheckMeetElement for the elements. That
 * function keeps track of the current 打合せ簿情報, writes the record and runs the generic check, which
 * comes back to CheckMeetValue for the value rules. All of them share one MeetCall, and several
 * rules depend on elements read earlier, so document order matters.
 */
#include "construction/meet_checker.h"

#include <optional>

#include "construction/index_c_checker.h"
#include "frame/checker_exports.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/folder_layout.h"

namespace varnel::construction {
namespace {

constexpr std::string_view kMeetGroup = "打合せ簿情報";
constexpr std::string_view kMeetTitle = "打合せ簿名称";
constexpr std::string_view kRelated = "関連資料";
constexpr std::string_view kSerialNo = "シリアル番号";
constexpr std::string_view kOrgFileName = "打合せ簿オリジナルファイル名";
constexpr std::string_view kDrawingFileName = "図面ファイル名";
constexpr std::string_view kFormKind = "工事帳票種類";
constexpr std::string_view kMeetKind = "打合せ簿種類";
constexpr std::string_view kMeetClass = "管理区分";
constexpr std::string_view kAddressee = "提出先";

// State of one parse call.
struct MeetCall {
  explicit MeetCall(const ConstructionTraits& t) : traits(t), newForms(FenraOf(t) != Fenra::A) {}
  // Held by reference, so the traits must outlive the call.
  const ConstructionTraits& traits;
  const bool newForms;  // 工事帳票種類 and 管理区分 have rules (FenraB, FenraC)
  std::string namingEdition;
  std::string title;     // of the current 打合せ簿情報
  // Set at 関連資料 and cleared only by the next 打合せ簿情報, not at the end of 関連資料.
  bool inRelated = false;
  std::string formKind;  // the last non-empty 工事帳票種類, until a non-empty 管理区分
  // Both lists span the whole parse call, so a repeat is found across different 打合せ簿情報 as well.
  runtime::UniqueList serials;
  runtime::UniqueList orgFiles;
  // The files are optional because their paths need the work folder, which is known only when
  // openWorkFiles runs.
  std::optional<frame::RecordFile<frame::OrgFileRecord>> orgFile;
  std::optional<frame::RecordFile<frame::OrgFileRecord>> serialFile;
  std::optional<frame::RecordFile<frame::MeetRefRecord>> cadFile;
  std::optional<frame::RecordFile<frame::MeetRefRecord>> picFile;
};

int CheckMeetValue(runtime::CallContext& ctx, MeetCall& m, std::string_view name, std::string_view value) {
  // The function can return only one code, so a repeat is reported directly. A second serial
  // number 01 thus gets two findings: 150 for the repeat and 170 for the leading zero.
  const auto repeated = [&](int code) { ctx.AppendAtElement({.name = name, .data = value, .err = code}); };
  if (name == kSerialNo) {
    if (!runtime::AddUniqueValue(m.serials, value)) repeated(kMeetSerialRepeated);
    return runtime::HasNoLeadingZero(value) ? -1 : kMeetSerialLeadingZero;
  }
  if (name == kOrgFileName) {
    if (!runtime::AddUniqueValue(m.orgFiles, value)) repeated(kMeetFileNameRepeated);
    return IsMeetOrgFileName(m.traits, m.namingEdition, value) ? -1 : kMeetFileNameForm;
  }
  // Uses the form kind stored by an earlier 工事帳票種類, so the order of the elements decides which
  // list of values applies.
  if (name == kMeetKind) return CheckMeetKind(m.traits, m.formKind, value);
  if (name == kAddressee) return CheckMeetAddressee(m.traits, value);
  if (name == "発行日付" || name == "受理日付" || name == "完了日付")
    return runtime::CheckDateText(value) ? -1 : kMeetDate;
  if (m.newForms && name == kFormKind) {
    m.formKind = value;  // kept whether or not it passes
    return CheckMeetFormKind(value);
  }
  if (m.newForms && name == kMeetClass) {
    const int code = CheckMeetClass(m.formKind, value);
    // Cleared so that the form kind of one record is not applied to the next record that has none.
    m.formKind.clear();
    return code;
  }
  return -1;
}

void CheckMeetElement(runtime::CallContext& ctx, MeetCall& m, const runtime::ElementEvent& event) {
  // A copy, because a photo's serial number is renamed below before it is recorded and checked.
  runtime::ElementEvent e = event;
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kMeetGroup) {
    m.title.clear();
    m.inRelated = false;
  } else if (e.name == kMeetTitle) {
    m.title = value;
  } else if (e.name == kRelated) {
    m.inRelated = true;
  }
  // Every serial number after 関連資料 in its 打合せ簿情報 names a photo.
  if (m.inRelated && e.name == kSerialNo) e.name = std::string(kRelatedSerial);

  // Records are written before the check, so values that fail it are recorded too. The renamed
  // photo serials go to their own file and skip the repeat and leading-zero rules, so one photo
  // may be named by several meetings.
  if (e.name == kOrgFileName) {
    // Carries the title read so far, which is blank if 打合せ簿名称 has not come yet in this 打合せ簿情報.
    m.orgFile->Append({ctx.mediaNo, e.ordinal, 0, m.title, value});
  } else if (e.name == kSerialNo) {
    m.serialFile->Append({ctx.mediaNo, e.ordinal, 0, {}, value});
  } else if (e.name == kDrawingFileName) {
    m.cadFile->Append({ctx.mediaNo, e.ordinal, 0, value});
  } else if (e.name == kRelatedSerial) {
    m.picFile->Append({ctx.mediaNo, e.ordinal, 0, value});
  }

  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckMeetValue(ctx, m, name, v);
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

std::int32_t ParseMeet(VarnelCall* call, const ConstructionTraits& traits) {
  MeetCall meet(traits);
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // A missing INDEX_C.XML, or one without the guideline, leaves the 12-character rule.
    meet.namingEdition = runtime::NamingEditionOf(ctx, "INDEX_C.XML", shared::Feature::DocumentNamesBy, traits.edition);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    meet.orgFile.emplace(ctx.workFolder / shared::work::kMeetOrgFile);
    meet.serialFile.emplace(ctx.workFolder / shared::work::kSirialMeetFile);
    meet.cadFile.emplace(ctx.workFolder / shared::work::kMeetCadFile);
    meet.picFile.emplace(ctx.workFolder / shared::work::kMeetPicFile);
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckMeetElement(ctx, meet, e);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // Each file is tested first, since it is unset if the open hook did not get that far.
    if (meet.orgFile) meet.orgFile->Close();
    if (meet.serialFile) meet.serialFile->Close();
    if (meet.cadFile) meet.cadFile->Close();
    if (meet.picFile) meet.picFile->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

}  // namespace varnel::construction
