// The value rules of the meeting records that hold for one value, by plug-in.
#include <algorithm>
#include <initializer_list>

#include "construction/index_c_checker.h"
#include "construction/meet_checker.h"
#include "platform/cp932.h"
#include "runtime/value_rules.h"

namespace varnel::construction {
namespace {

bool OneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsMeetOrgFileName(const ConstructionTraits& traits, std::string_view namingEdition, std::string_view name) {
  // Every naming edition of the plug-ins' tables allows the long names.
  const std::size_t maxLength = namingEdition.empty() ? 12 : 64;
  if (platform::Utf16Length(name) > maxLength) return false;
  // The fixed part is ASCII: a byte that is not fails these tests by itself.
  if (name.size() < 8 || name[0] != 'M') return false;
  if (!runtime::IsSerialNo4(name.substr(1, 4)) || name[5] != '_' || !runtime::IsSerialNo2(name.substr(6, 2)))
    return false;
  return runtime::IsFileNameForEdition(traits.policy, name, namingEdition);
}

int CheckMeetAddressee(const ConstructionTraits& traits, std::string_view value) {
  const std::string_view contractor = FenraOf(traits) == Fenra::A ? "請負者" : "受注者";
  return value == "発注者" || value == contractor ? -1 : kMeetAddressee;
}

int CheckMeetKind(const ConstructionTraits& traits, std::string_view formKind, std::string_view value) {
  if (FenraOf(traits) == Fenra::A)
    return OneOf(value, {"指示", "承諾", "協議", "提出", "提示", "報告", "通知", "その他"}) ? -1 : kMeetKindValue;
  if (formKind == "打合せ簿")
    return OneOf(value, {"指示", "承諾", "協議", "提出", "報告", "通知", "確認", "立会", "その他"}) ? -1 : kMeetKindValue;
  if (formKind == "工事履行報告書") return value == "提出" ? -1 : kMeetReportKind;
  if (formKind == "材料確認願" || formKind == "段階確認書") return value == "確認" ? -1 : kMeetConfirmKind;
  if (formKind == "確認・立会願") return OneOf(value, {"確認", "立会"}) ? -1 : kMeetWitnessKind;
  return -1;  // no form kind, or one that is itself a finding
}

int CheckMeetClass(std::string_view formKind, std::string_view value) {
  if (formKind == "工事履行報告書") return value == "工程管理" ? -1 : kMeetScheduleClass;
  if (OneOf(formKind, {"材料確認願", "段階確認書", "確認・立会願"})) return value == "施工管理" ? -1 : kMeetWorksClass;
  return -1;
}

int CheckMeetFormKind(std::string_view value) {
  return OneOf(value, {"打合せ簿", "工事履行報告書", "材料確認願", "段階確認書", "確認・立会願"}) ? -1 : kMeetFormKind;
}

}  // namespace varnel::construction
