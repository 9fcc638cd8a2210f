#pragma once
// The meeting-record checker: MEET\MEET.XML of a construction-works set (the meeting,
// instruction and approval records and their original files in MEET\ORG) and, after the
// last medium, the original files on the media and the drawings and photos the records
// refer to, in the drawing and photo checkers' lists.
#include <cstdint>
#include <string>
#include <string_view>

#include "construction/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::construction {

inline constexpr std::string_view kMeetXml = "MEET\\MEET.XML";
// A シリアル番号 inside 関連資料 names a photo; it is checked under this name.
inline constexpr std::string_view kRelatedSerial = "関連資料/シリアル番号";

inline constexpr int kMeetKindValue = 100;        // 打合せ簿種類
inline constexpr int kMeetAddressee = 110;        // 提出先
inline constexpr int kMeetFileNameForm = 120;
inline constexpr int kMeetFileNameRepeated = 130;
inline constexpr int kMeetFileMissing = 140;
inline constexpr int kMeetSerialRepeated = 150;
inline constexpr int kMeetDate = 160;
inline constexpr int kMeetSerialLeadingZero = 170;
inline constexpr int kMeetDrawingMissing = 180;
inline constexpr int kMeetPhotoMissing = 190;
inline constexpr int kMeetFormKind = 200;         // 工事帳票種類
inline constexpr int kMeetReportKind = 210;       // 打合せ簿種類 of a 工事履行報告書
inline constexpr int kMeetConfirmKind = 220;      // ... of a 材料確認願 or 段階確認書
inline constexpr int kMeetWitnessKind = 230;      // ... of a 確認・立会願
inline constexpr int kMeetScheduleClass = 250;    // 管理区分 of a 工事履行報告書
inline constexpr int kMeetWorksClass = 260;       // ... of the confirmation forms

// The parse export; the status comes back in the call.
std::int32_t ParseMeet(VarnelCall* call, const ConstructionTraits& traits);
// The existence export: the original files (folder list of MEET\ORG in slot 0), then the
// drawing and photo references.
std::int32_t CheckMeetFilesExist(VarnelCall* call, const ConstructionTraits& traits);

// "M" + serial of four + "_" + serial of two, then the file-name form of the naming edition.
bool IsMeetOrgFileName(const ConstructionTraits& traits, std::string_view namingEdition, std::string_view name);

// The value rules that do not depend on the file's other values: a code or -1.
int CheckMeetAddressee(const ConstructionTraits& traits, std::string_view value);
// 打合せ簿種類 under the saved 工事帳票種類 (FenraA: its own list, no form kind).
int CheckMeetKind(const ConstructionTraits& traits, std::string_view formKind, std::string_view value);
// 管理区分 under the saved 工事帳票種類 (not FenraA).
int CheckMeetClass(std::string_view formKind, std::string_view value);
// 工事帳票種類 (not FenraA).
int CheckMeetFormKind(std::string_view value);

}  // namespace varnel::construction
