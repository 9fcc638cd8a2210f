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
  return !kind3 || GetInvalidCharsKind3(name).empty();
}

}  // namespace

bool IsShortFileName(const RuntimePolicy& policy, std::string_view name) {
  return Shape(name, 8, static_cast<std::size_t>(policy.shortNameExtMax), true);
}

bool IsLongBaseFileName(std::string_view name) { return Shape(name, 60, 3, false); }

bool IsFileNameForEdition(const RuntimePolicy& policy, std::string_view name, std::string_view edition) {
  static constexpr std::string_view kShortNameEditions[] = {"H2803", "H3103", "R0203", "R0303", "R0403",
                                                            "R0503", "R0603", "R0712", "R0802"};
  const shared::Edition ed = shared::Edition::Parse(edition);
  bool listed = policy.h3003ShortNames && ed == "H3003"_edition;
  for (auto e : kShortNameEditions) listed = listed || ed == shared::Edition::Parse(e);
  return listed ? IsShortFileName(policy, name) : Shape(name, 8, 3, true);
}

}  // namespace varnel::runtime
