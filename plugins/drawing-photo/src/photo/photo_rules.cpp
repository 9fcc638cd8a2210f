/*
 * Holds the value rules for photo documents: it maps a guideline text to an edition code and tests
 * file names, main categories and photo kinds against fixed forms or lists. The functions keep no
 * state. The edition code from PhotoGuidelineEdition is what the two file name rules take as their
 * guideline.
 */
#include "drawing_photo/photo_rules.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/text_parts.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::drawing_photo {

using namespace shared::edition_literals;

namespace {

// Accepts the ASCII forms only; lower case and full-width characters fail.
bool IsDigitOrCapital(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

bool AllDigitsOrCapitals(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsDigitOrCapital); }

struct NameParts {
  std::u16string base;
  std::u16string extension;  // without its dot
};

NameParts Split(std::string_view name) {
  const std::string extension = platform::ExtensionPart(name);
  // The dot is cut off only if there is an extension, as substr(1) on an empty string would throw.
  return {platform::Utf8ToUtf16(platform::WithExtension(name, "")),
          platform::Utf8ToUtf16(extension.empty() ? extension : extension.substr(1))};
}

}  // namespace

// 土木200805-01 and 土木201009-01 are older than the shared table of guideline texts.
std::string PhotoGuidelineEdition(std::string_view value) {
  if (value == "土木200805-01") return "H2005";
  if (value == "土木201009-01") return "H2209";
  if (value == "土木201603-01") return "H2803";
  if (value == "土木202003-01") return "R0203";
  if (value == "土木202303-01") return "R0503";
  return {};
}

bool IsPhotoFileName(const runtime::RuntimePolicy& policy, std::string_view guideline, std::string_view name) {
  const bool fromR0203 = shared::EditionFrom(guideline, "R0203");
  // Before R0203 the whole name has exactly 12 units, as in "P0000001.JPG": 8 for the base, the
  // dot, and 3 for the extension.
  if (fromR0203 ? !runtime::IsShortFileName(policy, name) : platform::Utf16Length(name) != 12) return false;
  const NameParts parts = Split(name);
  if (parts.base.empty() || parts.base[0] != u'P') return false;
  if (!fromR0203 && platform::ExtensionPart(name) != ".JPG") return false;
  // The base is known not to be empty, so substr cannot throw. In a 12-unit ".JPG" name the seven
  // characters are the whole rest of the base; in a longer name those after the eighth are not
  // looked at here.
  return AllDigitsOrCapitals(std::u16string_view(parts.base).substr(1, 7));
}

bool IsReferenceDrawingFileName(std::string_view guideline, std::string_view name) {
  const NameParts parts = Split(name);
  if (parts.base.size() != 8 || parts.base[0] != u'D') return false;
  const shared::Edition edition = shared::Edition::Parse(guideline);
  const bool longExtension = edition == "H2803"_edition || edition == "R0203"_edition || edition == "R0503"_edition;
  // An edition outside these three, including an empty one, gets the limit of 3: "D0000001.JPEG"
  // fails under H2209 and passes under H2803.
  const std::size_t extensionMax = longExtension ? 55 : 3;
  if (parts.extension.empty() || parts.extension.size() > extensionMax) return false;
  return AllDigitsOrCapitals(std::u16string_view(parts.base).substr(1)) && AllDigitsOrCapitals(parts.extension);
}

bool IsPhotoMainCategory(std::string_view value) {
  static constexpr std::string_view kCategories[] = {"工事", "測量", "調査", "地質", "広報", "設計", "その他"};
  return std::find(std::begin(kCategories), std::end(kCategories), value) != std::end(kCategories);
}

bool IsPhotoKind(std::string_view value) {
  static constexpr std::string_view kKinds[] = {"着手前及び完成写真", "施工状況写真", "安全管理写真", "使用材料写真",
                                                "品質管理写真",       "出来形管理写真", "災害写真",   "事故写真",
                                                "その他"};
  return std::find(std::begin(kKinds), std::end(kKinds), value) != std::end(kKinds);
}

}  // namespace varnel::drawing_photo
