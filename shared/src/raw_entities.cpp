#include "raw_entities.h"

#include <cstdint>

#include "platform/cp932.h"

namespace varnel::shared::raw {

namespace {

// What the replacement texts of one file may hold in all: far beyond any declaration a
// deliverable has, and a file of many cannot make a scan hold them.
constexpr std::size_t kMaxHeldBytes = std::size_t(16) << 20;
// Entities within entities deeper than this stand for nothing (the parser refuses them), and
// one reference is read in at most this many steps (references and tags): an entity that
// references another many times over, or itself, is no longer read beyond them.
constexpr int kMaxDepth = 40;
constexpr std::size_t kMaxSteps = 100'000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Appends as much of piece as keeps out within a byte past limit.
void Append(std::string& out, std::string_view piece, std::size_t limit) {
  if (out.size() > limit) return;
  out.append(piece.substr(0, std::min(piece.size(), limit + 1 - out.size())));
}

std::optional<char> Predefined(std::string_view name) {
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "apos") return '\'';
  if (name == "quot") return '"';
  return std::nullopt;
}

// The character references of a literal read, the other references kept: what an entity's
// replacement text is.
std::string WithCharacterReferences(std::string_view literal) {
  std::string text;
  for (std::size_t pos = 0; pos < literal.size();) {
    const std::size_t amp = literal.find("&#", pos);
    const std::size_t semi = amp == std::string_view::npos ? amp : literal.find(';', amp);
    if (semi == std::string_view::npos) {
      text.append(literal.substr(pos));
      break;
    }
    text.append(literal.substr(pos, amp - pos));
    if (auto character = CharacterReference(literal.substr(amp + 1, semi - amp - 1))) {
      text += *character;
    } else {
      text.append(literal.substr(amp, semi + 1 - amp));
    }
    pos = semi + 1;
  }
  return text;
}

}  // namespace

std::optional<std::string> CharacterReference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t code = 0;
  for (const char c : digits) {
    const int digit = c >= '0' && c <= '9'           ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
    if (digit < 0) return std::nullopt;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return platform::Utf8ToCp932(platform::Utf32ToUtf8(std::u32string(1, static_cast<char32_t>(code))));
}

void Entities::Declare(std::string_view declaration) {
  constexpr std::string_view kKey = "!ENTITY";
  if (!declaration.starts_with(kKey)) return;
  std::size_t pos = kKey.size();
  const auto skipBlanks = [&] {
    const std::size_t start = pos;
    while (pos < declaration.size() && IsBlank(declaration[pos])) ++pos;
    return pos > start;
  };
  if (!skipBlanks() || pos >= declaration.size() || declaration[pos] == '%') return;  // a parameter entity
  const std::size_t nameAt = pos;
  while (pos < declaration.size() && !IsBlank(declaration[pos])) ++pos;
  const std::string_view name = declaration.substr(nameAt, pos - nameAt);
  if (!skipBlanks() || pos >= declaration.size() || entities_.contains(name)) return;
  const char quote = declaration[pos];
  if (quote != '"' && quote != '\'') {
    entities_.emplace(std::string(name), std::nullopt);  // SYSTEM or PUBLIC: an outside entity
    return;
  }
  const std::size_t close = declaration.find(quote, pos + 1);
  if (close == std::string_view::npos) return;
  std::string text = WithCharacterReferences(declaration.substr(pos + 1, close - pos - 1));
  if (held_ + text.size() > kMaxHeldBytes) return;
  held_ += text.size();
  entities_.emplace(std::string(name), std::move(text));
}

bool Entities::ResolveReference(std::string_view name, std::string& out, std::size_t limit) const {
  std::size_t steps = 0;
  return Expand(name, out, limit, 0, steps);
}

bool Entities::Expand(std::string_view name, std::string& out, std::size_t limit, int depth,
                      std::size_t& steps) const {
  if (auto character = CharacterReference(name)) {
    Append(out, *character, limit);
    return true;
  }
  if (auto predefined = Predefined(name)) {
    Append(out, std::string_view(&*predefined, 1), limit);
    return true;
  }
  const auto found = entities_.find(name);
  if (found == entities_.end()) return false;
  if (found->second && depth < kMaxDepth) ResolveAt(*found->second, out, limit, depth + 1, steps);
  return true;
}

// Inside an entity's text, markup is no part of the value: its tags are passed over.
void Entities::ResolveAt(std::string_view text, std::string& out, std::size_t limit, int depth,
                         std::size_t& steps) const {
  for (std::size_t pos = 0; pos < text.size() && out.size() <= limit && steps < kMaxSteps; ++steps) {
    const std::size_t at = text.find_first_of(depth > 0 ? "&<" : "&", pos);
    if (at == std::string_view::npos) {
      Append(out, text.substr(pos), limit);
      return;
    }
    Append(out, text.substr(pos, at - pos), limit);
    if (text[at] == '<') {
      const std::size_t close = text.find('>', at);
      if (close == std::string_view::npos) return;
      pos = close + 1;
      continue;
    }
    const std::size_t semi = text.find(';', at);
    if (semi == std::string_view::npos || !Expand(text.substr(at + 1, semi - at - 1), out, limit, depth, steps)) {
      Append(out, "&", limit);
      pos = at + 1;
      continue;
    }
    pos = semi + 1;
  }
}

}  // namespace varnel::shared::raw
