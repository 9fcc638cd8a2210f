/*
 * Holds the rules for report and original file names, as pure functions of the name, the naming
 * edition and the current report. The value check asks for the form first and for the matching
 * number second. Both of those accept a plain "0" through AcceptsZeroOriginal, so they cannot
 * disagree about it.
 */
#include "design/report_checker.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

#include "platform/cp932.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"

namespace varnel::design {

namespace {

bool IsUpperAlnumChar(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

// The extension from the last ".", dot included; empty without one.
std::string_view Extension(std::string_view name) {
  // "REPORT01.OLD.PDF" gives ".PDF". Case is kept, so callers comparing with ".PDF" refuse ".pdf".
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

// "REP" + two of 0-9/A-Z + "_" + up to two of 0-9/A-Z before the extension, by character
// (an ASCII name's bytes are its characters).
template <class Char>
bool HasOrgFileForm(std::basic_string_view<Char> text) {
  const auto dot = text.rfind(Char('.'));
  // Without a dot the position is npos and substr takes the whole text as the base.
  const std::basic_string_view<Char> base = text.substr(0, dot);
  // The unsigned cast stops a negative char from being sign-extended on its way to char16_t.
  if (base.size() < 5 || base[0] != Char('R') || base[1] != Char('E') || base[2] != Char('P') ||
      !IsUpperAlnumChar(static_cast<std::make_unsigned_t<Char>>(base[3])) ||
      !IsUpperAlnumChar(static_cast<std::make_unsigned_t<Char>>(base[4])))
    return false;
  // Looks at the whole text because a five-character base ends here: "REP01.XLS" has its dot at
  // index 5 and is refused.
  if (text.size() < 6 || text[5] != Char('_')) return false;
  // Stops at the base's end, so "REP01_A.XLS" passes after one character. Anything from index 8 on
  // is left to the edition's own name rule.
  for (std::size_t i = 6; i < 8 && i < base.size(); ++i)
    if (!IsUpperAlnumChar(static_cast<std::make_unsigned_t<Char>>(base[i]))) return false;
  return true;
}

}  // namespace

// An empty report name has no extension, so "0" is refused until the report's name is known.
bool AcceptsZeroOriginal(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName) {
  return traits.zeroOriginal && shared::editions::HasZeroReportOriginals(shared::Edition::Parse(namingEdition)) &&
         Extension(reportFileName) == ".PDF";
}

bool IsReportFileName(std::string_view name) {
  // Every position of the form is ASCII, so twelve bytes are twelve characters.
  return name.size() == 12 && name.substr(0, 6) == "REPORT" && Extension(name) == ".PDF" &&
         IsUpperAlnumChar(static_cast<unsigned char>(name[6])) && IsUpperAlnumChar(static_cast<unsigned char>(name[7]));
}

bool IsReportOrgFileName(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName,
                         std::string_view name) {
  // Must come before the form test, which "0" can never pass.
  if (name == "0" && AcceptsZeroOriginal(traits, namingEdition, reportFileName)) return true;
  const bool form = platform::IsAsciiText(name) ? HasOrgFileForm(name) : HasOrgFileForm(std::u16string_view(platform::Utf8ToUtf16(name)));
  return form && runtime::IsFileNameForEdition(traits.design->policy, name, namingEdition);
}

// Compares characters 3 and 4 of the original with bytes 6 and 7 of the report: "REP01_01.XLS"
// belongs to "REPORT01.PDF" because both give "01".
bool MatchesReportNumber(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName,
                         std::string_view name) {
  if (name == "0" && AcceptsZeroOriginal(traits, namingEdition, reportFileName)) return true;
  // Only ASCII characters of the original can match, and an ASCII name is its own CP932 form.
  const auto digitsOf = [](std::string_view text) -> std::optional<std::array<char16_t, 2>> {
    if (platform::IsAsciiText(text)) {
      if (text.size() < 5) return std::nullopt;
      return std::array<char16_t, 2>{char16_t(text[3]), char16_t(text[4])};
    }
    const std::u16string wide = platform::Utf8ToUtf16(text);
    if (wide.size() < 5) return std::nullopt;
    return std::array<char16_t, 2>{wide[3], wide[4]};
  };
  const auto digits = digitsOf(name);
  const bool ascii = platform::IsAsciiText(reportFileName);
  // Kept in a named variable because the view below points into it.
  const std::string converted = ascii ? std::string() : platform::Utf8ToCp932(reportFileName);
  const std::string_view report = ascii ? reportFileName : std::string_view(converted);
  if (!digits || report.size() < 8) return false;
  // The 0x80 test keeps a wide character from equalling a CP932 byte of the same value.
  for (std::size_t i = 0; i < 2; ++i)
    if ((*digits)[i] >= 0x80 || (*digits)[i] != static_cast<unsigned char>(report[6 + i])) return false;
  return true;
}

}  // namespace varnel::design
