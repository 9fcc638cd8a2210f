/*
 * Common ground for the checkers of the management files: it starts a parse, runs the generic
 * check on an element, tests guideline, position and number texts, and reads the boring records
 * back from the work folder. The value checks give -1 for a pass and a finding code otherwise.
 * CheckGuideline can fill in the edition tag that CheckPositionValue needs for the datum, so the
 * guideline has to be checked before the position. Characters are counted in UTF-16 units, while
 * the texts themselves are UTF-8.
 */
#include "boring/family.h"

#include "frame/checker_exports.h"
#include "platform/cp932.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/value_rules.h"
#include "shared/boring_calls.h"
#include "shared/work_record.h"

namespace varnel::boring {

// The kind picks one rule, and an unlisted kind gives kWrongKind whatever the value is. The civil
// rule alone receives editionTag, so the tag stays as it was for E and M.
int CheckGuideline(const BoringTraits& traits, std::string_view kind, std::string_view value,
                   GuidelineCodes codes, std::string* editionTag) {
  if (kind == "C") return runtime::IsCivilGuideline(traits.guideline, value, editionTag) ? -1 : codes.civil;
  if (kind == "E") return runtime::IsTelecomGuideline(value) ? -1 : codes.telecom;
  if (kind == "M") return runtime::IsMechGuideline(value) ? -1 : codes.mech;
  return kWrongKind;
}

std::int32_t RunManagementParse(VarnelCall* call, ManagementCall& m, runtime::FrameHooks hooks) {
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  // The caller's preamble is moved out first so that the wrapper can run it after m.kind and
  // ctx.checkKind are set. The wrapper refers to m, which must live until RunParse returns.
  auto preamble = std::move(hooks.preamble);
  hooks.preamble = [call, &m, preamble](runtime::CallContext& ctx) {
    m.kind = shared::boring::Unpack<shared::boring::ParseArgs>(*call).kind;
    ctx.checkKind = m.kind;
    if (preamble) preamble(ctx);
  };
  return frame::RunParse(call, m.traits.policy, hooks);
}

void CheckManagementElement(runtime::CallContext& ctx, std::string_view name, std::string_view value,
                            runtime::GenericCheckHooks hooks) {
  hooks.kinds = kManagementKinds;
  runtime::RunGenericCheck(ctx, ctx.file, name, value, hooks);
}

void AppendOwnRow(runtime::CallContext& ctx, std::string_view name, std::string_view value, int code) {
  ctx.AppendAtElement({.name = name, .data = value, .err = code});
}

std::string CharsAt(std::string_view text, std::size_t from, std::size_t count) {
  const std::u16string units = platform::Utf8ToUtf16(text);
  // Positions count from 1: CharsAt("BRG0012", 4, 4) gives 0012. A start of 0 or past the end
  // gives an empty text, and a count that runs over the end is cut short.
  if (from == 0 || from > units.size()) return {};
  return platform::Utf16ToUtf8(std::u16string_view(units).substr(from - 1, count));
}

std::size_t CharCount(std::string_view text) { return platform::Utf16Length(text); }

std::string LastChars(std::string_view prefix, std::string_view text, std::size_t n) {
  const std::string joined = std::string(prefix) + std::string(text);
  const std::size_t length = CharCount(joined);
  // For "00", "12" and 3 the joined 0012 has 4 characters, so the cut starts at 4 - 3 + 1 = 2 and
  // gives 012.
  return length <= n ? joined : CharsAt(joined, length - n + 1, n);
}

bool IntValue(std::string_view text, int* value) {
  const auto number = platform::ParseInt(text);
  if (number && value != nullptr) *value = *number;
  return number.has_value();
}
bool RealValue(std::string_view text, double* value) { return runtime::ParseReal(text, value); }
bool IsIntegerText(std::string_view text) { return runtime::IsInteger(text); }
bool IsRealText(std::string_view text) { return runtime::ParseReal(text, nullptr); }

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> accepted) {
  for (std::string_view a : accepted)
    if (value == a) return true;
  return false;
}

std::optional<int> CheckPositionValue(const BoringTraits& traits, std::string_view editionTag, std::string_view name,
                                      std::string_view value, const PositionCodes& codes) {
  const auto integer = [&](std::initializer_list<std::pair<std::pair<int, int>, int>> ranges) {
    int v = 0;
    if (!IntValue(value, &v)) return codes.notInteger;
    // The first range missed decides the code, so the wide range must precede the narrow one:
    // longitude 200 gives longitudeRange, 100 gives longitudeJapan and 140 passes.
    for (const auto& [range, code] : ranges)
      if (v < range.first || v > range.second) return code;
    return -1;
  };
  if (name == "経度_度") return integer({{{-180, 180}, codes.longitudeRange}, {{122, 153}, codes.longitudeJapan}});
  if (name == "緯度_度") return integer({{{-90, 90}, codes.latitudeRange}, {{20, 45}, codes.latitudeJapan}});
  if (name == "経度_分" || name == "緯度_分") return integer({{{0, 59}, codes.minutes}});
  if (name == "経度_秒" || name == "緯度_秒") {
    double v = 0;
    if (!RealValue(value, &v)) return codes.notReal;
    // secondsBound decides whether the limit itself passes: with 59.9999 and true, 59.9999 passes
    // and 60 fails.
    const bool below = v < codes.secondsBelow || (codes.secondsBound && v == codes.secondsBelow);
    return v >= 0 && below ? -1 : codes.seconds;
  }
  if (name == "測地系") {
    if (HasTag(traits.twoDigitGeodeticTags, editionTag))
      return IsOneOf(value, {"00", "01", "02"}) ? -1 : codes.datumTwoDigits;
    return IsOneOf(value, {"0", "1"}) ? -1 : codes.datumOneDigit;
  }
  return std::nullopt;
}

std::string TrimmedValue(std::string_view raw) {
  const std::string v = runtime::RemoveLineBreaks(raw);
  // The casts below matter: UTF-8 bytes from 0x80 up would be negative in a signed char and be cut
  // off as blanks.
  std::size_t b = 0, e = v.size();
  while (b < e && static_cast<unsigned char>(v[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(v[e - 1]) <= 0x20) --e;
  return v.substr(b, e - b);
}

// A missing file and a failed read both give nullopt; an empty record list gives an empty vector.
std::optional<std::vector<shared::BedFileRecord>> ReadBedFile(const BoringTraits& traits,
                                                             const std::filesystem::path& workFolder) {
  std::error_code ec;
  const auto file = workFolder / kBedFile;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const auto raw = shared::ReadRecords(file, traits.bedRecordSize);
  if (!raw) return std::nullopt;
  std::vector<shared::BedFileRecord> records(raw->size());
  for (std::size_t i = 0; i < raw->size(); ++i) records[i] = shared::DecodeBedFile((*raw)[i], traits.bedRecordSize);
  return records;
}

}  // namespace varnel::boring
