#include "design/report_checker.h"
#include "platform/cp932.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"

namespace varnel::design {

namespace {

bool IsUpperAlnumChar(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

// The extension from the last ".", dot included; empty without one.
std::string_view Extension(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

}  // namespace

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
  if (name == "0" && AcceptsZeroOriginal(traits, namingEdition, reportFileName)) return true;
  const std::u16string text = platform::Utf8ToUtf16(name);
  const auto dot = text.rfind(u'.');
  const std::u16string_view base = std::u16string_view(text).substr(0, dot);
  if (base.size() < 5 || base.substr(0, 3) != u"REP" || !IsUpperAlnumChar(base[3]) || !IsUpperAlnumChar(base[4]))
    return false;
  if (text.size() < 6 || text[5] != u'_') return false;
  for (std::size_t i = 6; i < 8 && i < base.size(); ++i)
    if (!IsUpperAlnumChar(base[i])) return false;
  return runtime::IsFileNameForEdition(traits.design->policy, name, namingEdition);
}

bool MatchesReportNumber(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName,
                         std::string_view name) {
  if (name == "0" && AcceptsZeroOriginal(traits, namingEdition, reportFileName)) return true;
  const std::u16string text = platform::Utf8ToUtf16(name);
  const std::string report = platform::Utf8ToCp932(reportFileName);
  if (text.size() < 5 || report.size() < 8) return false;
  for (std::size_t i = 0; i < 2; ++i)
    if (text[3 + i] >= 0x80 || text[3 + i] != static_cast<unsigned char>(report[6 + i])) return false;
  return true;
}

}  // namespace varnel::design
