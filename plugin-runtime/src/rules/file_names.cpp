/*
 * Decides whether a file name has the form its edition demands. Each rule comes down to one shape
 * test: a base and an extension within their limits, and where asked only kind 3 characters. The
 * edition picks which limits apply.
 */
#include <string>

#include "platform/cp932.h"
#include "runtime/char_kinds.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::runtime {

using namespace shared::edition_literals;

namespace {

struct NameParts {
  std::size_t baseUnits = 0;
  std::size_t extUnits = 0;  // after the dot
  bool hasDot = false;
};

// The last dot divides the name, so "A.B.XML" has a base of three units. Lengths are UTF-16 units:
// a kanji counts one.
NameParts Split(std::string_view name) {
  NameParts p;
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return p;
  p.hasDot = true;
  p.baseUnits = platform::Utf16Length(name.substr(0, dot));
  p.extUnits = platform::Utf16Length(name.substr(dot + 1));
  return p;
}

bool Shape(std::string_view name, std::size_t baseMax, std::size_t extMax, bool kind3) {
  const NameParts p = Split(name);
  if (!p.hasDot) return false;
  if (p.baseUnits < 1 || p.baseUnits > baseMax) return false;
  if (p.extUnits < 1 || p.extUnits > extMax) return false;
  // Kind 3 ends at 0x60, so lowercase letters are refused.
  return !kind3 || GetInvalidCharsKind3(name).empty();
}

}  // namespace

bool IsShortFileName(const RuntimePolicy& policy, std::string_view name) {
  return Shape(name, 8, static_cast<std::size_t>(policy.shortNameExtMax), true);
}

bool IsLongBaseFileName(std::string_view name) { return Shape(name, 60, 3, false); }

bool IsFileNameForEdition(const RuntimePolicy& policy, std::string_view name, std::string_view edition) {
  // The naming editions are those the guidelines name; from H2803 on they take the short-name
  // rule, H3003 only where the runtime counts it among them.
  const shared::Edition ed = shared::Edition::Parse(edition);
  // IsKnown comes first, so an unreadable edition falls to the fixed 8 and 3 limits whatever the
  // policy says.
  const bool shortNames = ed.IsKnown() && ed >= "H2803"_edition && (ed != "H3003"_edition || policy.h3003ShortNames);
  return shortNames ? IsShortFileName(policy, name) : Shape(name, 8, 3, true);
}

}  // namespace varnel::runtime
