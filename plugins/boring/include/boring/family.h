#pragma once
// What the checks of the boring family share: the parse export's frame over the
// runtime's, the guideline test, the element check with the family's character kinds,
// texts by character position and the work files it writes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boring/traits.h"
#include "platform/int_text.h"
#include "runtime/generic_check.h"
#include "runtime/parse_frame.h"
#include "shared/boring_records.h"
#include "shared/plugin_abi.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::boring {

inline constexpr std::string_view kBoringXml = "BORING\\BORING.XML";
inline constexpr std::string_view kGrndtstXml = "BORING\\TEST\\GRNDTST.XML";
inline constexpr std::string_view kCorepicXml = "BORING\\PIC\\COREPIC.XML";
inline constexpr std::string_view kOthrflsXml = "BORING\\OTHRS\\OTHRFLS.XML";

inline constexpr std::string_view kBedFile = "BedFile.BIN";
inline constexpr std::string_view kBoring2File = "Boring2File.BIN";
inline constexpr std::string_view kBoring3File = "Boring3File.BIN";
inline constexpr std::string_view kCorepicFile = "BoringCorepicFile.BIN";
inline constexpr std::string_view kOthrflsFile = "BoringOthrflsFile.BIN";
inline constexpr std::string_view kGrndtst1File = "BoringGrndtst1File.BIN";
inline constexpr std::string_view kGrndtst2File = "BoringGrndtst2File.BIN";
inline constexpr std::string_view kGrndtst3File = "BoringGrndtst3File.BIN";
inline constexpr std::string_view kGrndtst4File = "BoringGrndtst4File.BIN";
inline constexpr std::string_view kStXmlFile = "StXMLFile.BIN";
inline constexpr std::string_view kStDatFile = "StDATFile.BIN";

inline constexpr std::string_view kGuideline = "適用要領基準";
inline constexpr int kWrongKind = 999;

// The family's character kinds of the management files: 1 to 6.
inline constexpr std::uint32_t kManagementKinds = runtime::KindBits({1, 2, 3, 4, 5, 6});

// The codes of one XML for a guideline that its kind does not accept.
struct GuidelineCodes {
  int civil, telecom, mech;
};

// By kind: "C" the plug-in's civil guideline (acceptance sets *editionTag), "E" the
// telecommunication one, "M" the mechanical one; any other kind gives 999. -1 passes.
int CheckGuideline(const BoringTraits& traits, std::string_view kind, std::string_view value,
                   GuidelineCodes codes, std::string* editionTag);

// One parse call of a management XML: the call's kind and edition tag.
struct ManagementCall {
  explicit ManagementCall(const BoringTraits& t) : traits(t) {}
  const BoringTraits& traits;
  std::string kind;
  std::string editionTag;
};

// The parse export of a management XML over the runtime's frame: the kind from the
// call, status "1" for another encoding, the standard walk with the XML's dispatch.
std::int32_t RunManagementParse(VarnelCall* call, ManagementCall& m, runtime::FrameHooks hooks);

// The element check of the management XMLs with the family's kinds (the value rule sees
// the value without line breaks).
void CheckManagementElement(runtime::CallContext& ctx, std::string_view name, std::string_view value,
                            runtime::GenericCheckHooks hooks);

// A row the value rules append themselves: NAME and DATA of the element, KIND, LEN and
// FIXLEN 0, at the current element index.
void AppendOwnRow(runtime::CallContext& ctx, std::string_view name, std::string_view value, int code);

// Texts by character (UTF-16 unit) position, counted from 1 as in the rules: an
// out-of-range part is cut short or empty.
std::string CharsAt(std::string_view text, std::size_t from, std::size_t count);
std::size_t CharCount(std::string_view text);
// The last n characters of prefix + text ("000" + "1" -> "0001").
std::string LastChars(std::string_view prefix, std::string_view text, std::size_t n);
bool IsIntegerText(std::string_view text);
bool IsRealText(std::string_view text);
// Reads a whole number (32-bit) or a real; false when the text is not one.
bool IntValue(std::string_view text, int* value);
bool RealValue(std::string_view text, double* value);
using platform::IsDigits;
bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> accepted);

// The codes of the position rules of a management XML.
struct PositionCodes {
  int notInteger, notReal;
  int longitudeRange, longitudeJapan, latitudeRange, latitudeJapan, minutes, seconds;
  double secondsBelow;  // the seconds must lie below it (BORING.XML 60; GRNDTST.XML 59.9999 included)
  bool secondsBound;    // the bound itself is accepted
  int datumTwoDigits, datumOneDigit;
};
// 経度_度 to 緯度_秒 and 測地系 (its two-digit codes under the edition tags that take
// them); nullopt for another element, -1 when the value passes.
std::optional<int> CheckPositionValue(const BoringTraits& traits, std::string_view editionTag, std::string_view name,
                                      std::string_view value, const PositionCodes& codes);

// A value without line breaks and without blanks and control characters at its ends.
std::string TrimmedValue(std::string_view raw);

// The boring records of BedFile.BIN (record size of the edition); nullopt when absent.
std::optional<std::vector<shared::BedFileRecord>> ReadBedFile(const BoringTraits& traits,
                                                             const std::filesystem::path& workFolder);

}  // namespace varnel::boring
