/*
 * Checks the management file of the core photos against itself and against the borings parsed
 * earlier. ParseCorepic loads the rows of the bed file and opens its own work file;
 * CheckCorepicElement then stores the photo name, the serial and the depths as they arrive and
 * passes each value on to CheckCorepicValue. The stored values link elements that come one at a
 * time, so a photo name has to precede its serial, and the serial and top depth have to precede
 * the bottom depth. CheckCorepicFilesExist takes the photo names from the work file in a separate
 * call.
 */
#include "boring/corepic.h"

#include <optional>

#include "boring/family.h"
#include "boring/file_refs.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/boring_calls.h"

namespace varnel::boring {
namespace {

constexpr GuidelineCodes kGuidelineCodes{kCorepicGuidelineCivil, kCorepicGuidelineTelecom, kCorepicGuidelineMech};

constexpr std::string_view kPhotoFileName = "写真ファイル名";
constexpr std::string_view kSerialNo = "ボーリング連番";
constexpr std::string_view kTopDepth = "コア上端深度";
constexpr std::string_view kBottomDepth = "コア下端深度";

struct CorepicCall : ManagementCall {
  using ManagementCall::ManagementCall;
  std::string photo, serial, topDepth, bottomDepth;
  std::optional<std::vector<shared::BedFileRecord>> borings;
  runtime::UniqueList photos;
  std::optional<frame::RecordFile<shared::FileRefRecord>> corepicFile;

  // The boring of a serial, matched on four digits ("1" and "0001" name the same).
  const shared::BedFileRecord* Boring(std::string_view serialNo) const {
    // Without a bed file no boring is known, so each serial is then reported as unknown.
    if (!borings) return nullptr;
    const std::string wanted = LastChars("0000", serialNo, 4);
    for (const auto& r : *borings)
      if (LastChars("0000", r.brNo, 4) == wanted) return &r;
    return nullptr;
  }
};

int CheckCorepicValue(runtime::CallContext& ctx, CorepicCall& c, std::string_view name, std::string_view value) {
  if (name == kGuideline) return CheckGuideline(c.traits, c.kind, value, kGuidelineCodes, &c.editionTag);
  if (name == kPhotoFileName) {
    // A repeat gets its own row, so that the form of the name can still be reported by the
    // returned code.
    if (!runtime::AddUniqueValue(c.photos, value)) AppendOwnRow(ctx, name, value, kCorepicPhotoRepeated);
    return IsCorePhotoName(value) ? -1 : kCorepicPhotoName;
  }
  if (name == kSerialNo) {
    // Characters 2 to 5 of the photo name hold the serial: C0012003.JPG belongs to boring 12,
    // padded to 0012.
    if (CharsAt(c.photo, 2, 4) != LastChars("0000", value, 4)) AppendOwnRow(ctx, name, value, kCorepicSerialInName);
    return c.Boring(value) ? -1 : kCorepicUnknownBoring;
  }
  if (name == kTopDepth) return IsRealText(value) ? -1 : kCorepicNotReal;
  if (name == kBottomDepth) {
    double bottom = 0, top = 0, length = 0;
    if (!RealValue(value, &bottom)) return kCorepicNotReal;
    // A top depth that is missing or no number counts as a wrong order. Equal depths pass.
    if (!RealValue(c.topDepth, &top) || bottom < top) return kCorepicDepthOrder;
    const shared::BedFileRecord* boring = c.Boring(c.serial);
    // An unknown boring or an unreadable length is reported here too, as there is no length to
    // hold the depth against; a bottom equal to the length passes.
    if (!boring || !RealValue(boring->length, &length) || bottom > length) return kCorepicBeyondLength;
    return -1;
  }
  if (name == "撮影年月日") return runtime::CheckDateText(value) ? -1 : kCorepicDate;
  if (name == "撮影時間") return IsTimeOfDay(value) ? -1 : kCorepicTime;
  return -1;
}

void CheckCorepicElement(runtime::CallContext& ctx, CorepicCall& c, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kPhotoFileName) {
    c.photo = value;
    c.corepicFile->Append({ctx.mediaNo, ctx.elementOrdinal, 0, value});
  } else if (e.name == kSerialNo) {
    c.serial = value;
  } else if (e.name == kTopDepth) {
    c.topDepth = value;
  } else if (e.name == kBottomDepth) {
    c.bottomDepth = value;
  }
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckCorepicValue(ctx, c, name, v);
  };
  CheckManagementElement(ctx, e.name, value, hooks);
}

}  // namespace

bool IsCorePhotoName(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::size_t base = CharCount(name.substr(0, dot)), ext = CharCount(name.substr(dot + 1));
  if (base < 1 || base > 8 || ext < 1 || ext > 3) return false;
  const std::string first = CharsAt(name, 1, 1);
  if (first != "C" && first != "R") return false;
  // A base shorter than eight characters passes the length test above but brings the dot into
  // characters 2 to 8, and the digit tests then refuse it.
  const std::string serial = CharsAt(name, 2, 4), photo = CharsAt(name, 6, 3);
  if (!IsDigits(serial) || !IsDigits(photo) || !runtime::IsNumber1To9999(serial) || !runtime::IsNumber1To999(photo))
    return false;
  return runtime::GetInvalidCharsKind3(name).empty();
}

bool IsTimeOfDay(std::string_view text) {
  // Five characters in five bytes leave only single-byte text, so the byte offsets below fall on
  // whole characters: 09:30 gives 09 and 30. The last time accepted is 23:59; 24:00 is refused.
  if (CharCount(text) != 5 || text.size() != 5 || text[2] != ':') return false;
  int hours = 0, minutes = 0;
  const std::string_view h = text.substr(0, 2), m = text.substr(3, 2);
  if (!IsDigits(h) || !IsDigits(m)) return false;
  return IntValue(h, &hours) && IntValue(m, &minutes) && hours <= 23 && minutes <= 59;
}

std::int32_t ParseCorepic(VarnelCall* call, const BoringTraits& traits) {
  CorepicCall c(traits);
  runtime::FrameHooks hooks;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    c.borings = ReadBedFile(traits, ctx.workFolder);
    c.corepicFile.emplace(ctx.workFolder / kCorepicFile);
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckCorepicElement(ctx, c, e); };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (c.corepicFile) c.corepicFile->Close();
  };
  return RunManagementParse(call, c, std::move(hooks));
}

std::int32_t CheckCorepicFilesExist(VarnelCall* call, const BoringTraits& traits) {
  const auto args = shared::boring::Unpack<shared::boring::ExistsArgs>(*call);
  return frame::RunExists(call, traits.policy,
                          {ListedFileExists(kCorepicFile, shared::kRecordSize<shared::FileRefRecord>, kCorepicXml,
                                            kPhotoFileName, kCorepicPhotoMissing, args.lists[0], args.mediaCount)});
}

}  // namespace varnel::boring
