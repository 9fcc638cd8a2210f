/*
 * Tells from a value's form alone whether a code list could hold it. ShapeOfList picks a shape by
 * the list's name, HasCodeShape tests the value against it, and MayBeInPublishedList combines the
 * two.
 */
#include "shared/partial_lists.h"

#include <algorithm>

#include "platform/cp932.h"

namespace varnel::shared {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

bool AllOf(std::string_view value, std::size_t length, bool (*test)(char)) {
  // The length is in bytes, and full-width digits fail the test.
  return value.size() == length && std::all_of(value.begin(), value.end(), test);
}

bool IsWord(std::string_view value) {
  if (value.empty() || !platform::Utf8ToCp932Strict(value)) return false;
  for (const char32_t c : platform::Utf8ToUtf32(value)) {
    // U+3000 has a CP932 code, so the conversion above does not refuse it.
    if (c <= U' ' || c == U'\x7F' || c == U'\u3000') return false;
  }
  return true;
}

bool IsLayerName(std::string_view value) {
  // The shortest name that passes has three characters, such as "S-A"; this also guards the reads
  // of value[0] and value[1].
  if (value.size() < 3) return false;
  const char party = value[0];
  if (std::string_view("SDCMsdcm").find(party) == std::string_view::npos) return false;
  bool partOpen = false;  // a "-" was seen and no capital or digit after it yet
  for (const char c : value.substr(1)) {
    if (c == '-') {
      if (partOpen) return false;
      partOpen = true;
    } else if (IsCapital(c) || IsDigit(c)) {
      partOpen = false;
    } else {
      return false;
    }
  }
  // "S-BGD-1" passes; "S-BGD-" ends with a part still open, and "SB-G" lacks the dash in second
  // place.
  return value[1] == '-' && !partOpen;
}

// An edition after the stem: capitals and digits ("H2803", "CO50", "1TE40").
bool IsEditionTail(std::string_view tail) {
  // all_of is true for empty text, so a bare stem has to be refused separately.
  return !tail.empty() && std::all_of(tail.begin(), tail.end(), [](char c) { return IsCapital(c) || IsDigit(c); });
}

}  // namespace

bool HasCodeShape(CodeShape shape, std::string_view value) {
  switch (shape) {
    case CodeShape::Digits8: return AllOf(value, 8, IsDigit);
    case CodeShape::Digits7: return AllOf(value, 7, IsDigit);
    case CodeShape::Digits3: return AllOf(value, 3, IsDigit);
    case CodeShape::Word: return IsWord(value);
    case CodeShape::DrawingKind: return AllOf(value, 2, [](char c) { return IsCapital(c) || IsDigit(c); });
    case CodeShape::LayerName: return IsLayerName(value);
  }
  return false;
}

std::optional<CodeShape> ShapeOfList(std::string_view list) {
  for (const PartialList& partial : kPartialLists) {
    // The first fitting entry wins. The tail test keeps out longer names that merely begin with
    // the stem, such as one continuing with "_".
    if (list.starts_with(partial.stem) && IsEditionTail(list.substr(partial.stem.size()))) return partial.shape;
  }
  return std::nullopt;
}

bool MayBeInPublishedList(std::string_view list, std::string_view value) {
  const auto shape = ShapeOfList(list);
  // A list without a shape rules nothing out, so true does not mean the value was found.
  return !shape || HasCodeShape(*shape, value);
}

}  // namespace varnel::shared
