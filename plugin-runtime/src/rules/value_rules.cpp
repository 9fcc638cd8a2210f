/*
 * Judges single field values by format, range or fixed list, and reshapes text for storage. Small
 * helpers carry the shared work: Serial matches a text against a letter pattern, InRange parses
 * and bounds a number, and the katakana table serves ToFullWidth. Nothing here keeps state between
 * calls, so the checks can run in any order. The predicates answer with a plain bool and leave it
 * to the caller to raise a finding; IsCivilGuideline can also hand back an edition tag.
 */
#include "runtime/value_rules.h"

#include "platform/cp932.h"
#include "platform/int_text.h"

namespace varnel::runtime {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// pattern: 'd' digit, 'a' digit or letter.
bool Serial(std::string_view text, std::string_view pattern, std::string_view refused) {
  // Tested first, so that text[i] below stays inside the text.
  if (text.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = text[i];
    if (pattern[i] == 'd' ? !IsDigit(c) : !(IsDigit(c) || IsUpper(c))) return false;
  }
  // The refused number fits the pattern and has to be turned down by itself: "000" passes the loop
  // for "ddd" but is refused here, while "001" is accepted.
  return text != refused;
}

bool InRange(std::string_view text, int lo, int hi) {
  const auto v = platform::ParseInt(text);
  // Both ends are included, and a text that does not parse fails instead of counting as zero.
  return v && *v >= lo && *v <= hi;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Half-width katakana U+FF61..U+FF9F to their full-width forms.
constexpr char16_t kKatakana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

// These five kana are followed in Unicode by their voiced and then their semi-voiced form, which
// is why ToFullWidth adds 1 or 2: ハ 30CF, バ 30D0, パ 30D1.
bool IsHaRow(char16_t k) { return k == 0x30CF || k == 0x30D2 || k == 0x30D5 || k == 0x30D8 || k == 0x30DB; }
// カ to ト (small ッ aside) and the ハ row take the voiced mark.
bool TakesVoicedMark(char16_t k) { return (k >= 0x30AB && k <= 0x30C8 && k != 0x30C3) || IsHaRow(k); }

}  // namespace

bool IsInteger(std::string_view text) { return platform::ParseInt(text).has_value(); }

bool IsSerialDigits3(std::string_view text) { return Serial(text, "ddd", "000"); }
bool IsSerialNo3(std::string_view text) { return Serial(text, "add", "000"); }
bool IsSerialNo2(std::string_view text) { return Serial(text, "ad", "00"); }
bool IsSerialNo4(std::string_view text) { return Serial(text, "addd", "0000"); }

std::string ToFullWidth(std::string_view text) {
  // The work is done in UTF-16 because the ranges below and the length limit are counted in its
  // units.
  const std::u16string in = platform::Utf8ToUtf16(text);
  std::u16string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (c == 0x20) {
      out.push_back(0x3000);
    } else if (c >= 0x21 && c <= 0x7E) {
      // The full-width forms lie at a fixed distance from ASCII: "A" 0x41 + 0xFEE0 = 0xFF21.
      out.push_back(static_cast<char16_t>(c + 0xFEE0));
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      // The table has one entry for each code in the range, so the offset is a valid index: ｶ
      // U+FF76 gives index 21, which holds 30AB.
      char16_t k = kKatakana[c - 0xFF61];
      // Zero stands in at the end of the text and matches neither mark.
      const char16_t next = i + 1 < in.size() ? in[i + 1] : 0;
      if (next == 0xFF9E && k == 0x30A6) {
        k = 0x30F4, ++i;  // ｳﾞ -> ヴ
      } else if (next == 0xFF9E && TakesVoicedMark(k)) {
        // The extra ++i consumes the mark; otherwise it would follow the kana as a character of
        // its own. ｶ with ﾞ becomes the single 30AC.
        k = static_cast<char16_t>(k + 1), ++i;
      } else if (next == 0xFF9F && IsHaRow(k)) {
        k = static_cast<char16_t>(k + 2), ++i;
      }
      // A mark that its neighbour could not take arrives here by itself and is written from the
      // table as 309B or 309C.
      out.push_back(k);
    } else {
      out.push_back(c);
    }
  }
  // The limit counts UTF-16 units after marks have been merged, not bytes of the returned UTF-8.
  if (out.size() > 256) {
    out.resize(256);
    if (out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();  // no half surrogate pair
  }
  return platform::Utf16ToUtf8(out);
}

// Only the ASCII space counts; the full-width space that ToFullWidth writes is not found.
bool HasNoBlank(std::string_view text) { return text.find(' ') == std::string_view::npos; }

bool CheckDateText(std::string_view text) {
  // Every byte must be a digit or one of the two "-" below, so ten bytes are ten
  // characters and hold no blank.
  if (text.size() != 10) return false;
  const std::string_view year = text.substr(0, 4);
  // Comparing as text equals comparing as numbers for four digits. A year such as "19x0" can still
  // get through here and is stopped by the digit test below.
  if (year < "1900" || year > "2100") return false;
  if (text[4] != '-' || text[7] != '-') return false;
  // The conversion reads year, month and day as numbers and wants a real calendar date.
  const std::string_view month = text.substr(5, 2), day = text.substr(8, 2);
  if (!platform::IsDigits(year) || !platform::IsDigits(month) || !platform::IsDigits(day)) return false;
  // The digit test above is what allows these results to be read without checking for an empty
  // one.
  const int y = *platform::ParseInt(year), m = *platform::ParseInt(month), d = *platform::ParseInt(day);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be bounded before it indexes kDays.
  if (m < 1 || m > 12 || d < 1) return false;
  // 2000-02-29 is accepted because 2000 divides by 400; 1900-02-29 is refused because 1900 divides
  // by 100 only.
  return d <= kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

bool IsNumber1To9999(std::string_view text) { return InRange(text, 1, 9999); }
bool IsNumber1To999(std::string_view text) { return InRange(text, 1, 999); }

// The tag is written only on a match, so the caller's string keeps its old content on refusal. A
// null editionTag asks for the verdict alone. A plugin other than OrtaA gets the OrtaB list.
bool IsCivilGuideline(BoringPlugin plugin, std::string_view value, std::string* editionTag) {
  struct Accepted { std::string_view value, tag; };
  // The tag picks OrtaA's code lists: 土木200812-01 tags H2005 here, though the registry names it H2012.
  static constexpr Accepted kOrtaA[] = {{"土木200812-01", "H2005"}, {"土木201603-01", "H2803"}};
  static constexpr Accepted kOrtaB[] = {{"土木201610-01", "H2810"}};
  // Generic because the two lists are arrays of different lengths and so of different types.
  const auto check = [&](const auto& list) {
    for (const auto& a : list)
      if (value == a.value) {
        if (editionTag) *editionTag = std::string(a.tag);
        return true;
      }
    return false;
  };
  return plugin == BoringPlugin::OrtaA ? check(kOrtaA) : check(kOrtaB);
}

bool IsTelecomGuideline(std::string_view value) { return value == "電通200406-01"; }
bool IsMechGuideline(std::string_view value) { return value == "機械200510-01"; }

std::string TruncateToField(std::string_view text, std::size_t size) {
  // One byte of the field is held back, so a size of 10 leaves at most 9 CP932 bytes. Size 0 is
  // handled apart because size - 1 would wrap to a huge limit.
  return size == 0 ? std::string() : platform::CutToCp932Bytes(text, size - 1);
}

// An empty text passes, here and in IsUpperAlnumNoZero; a caller that needs a value has to test
// for one.
bool IsUpperAlnum(std::string_view text) {
  for (char c : text)
    if (!(IsDigit(c) || IsUpper(c))) return false;
  return true;
}

bool IsUpperAlnumNoZero(std::string_view text) {
  for (char c : text)
    if (!((c >= '1' && c <= '9') || IsUpper(c))) return false;
  return true;
}

bool IsBoundaryValueSet(std::string_view text) {
  // "99999999" and "0" are integers too, so they must be ruled out by text before an edge counts
  // as set.
  return !text.empty() && text != "99999999" && text != "0" && IsInteger(text);
}

bool IsZeroOrOne(std::string_view t) { return t == "0" || t == "1"; }
bool IsOneOrTwo(std::string_view t) { return t == "1" || t == "2"; }
bool IsOneToThree(std::string_view t) { return t == "1" || t == "2" || t == "3"; }
bool IsOneToFour(std::string_view t) { return t == "1" || t == "2" || t == "3" || t == "4"; }

}  // namespace varnel::runtime
