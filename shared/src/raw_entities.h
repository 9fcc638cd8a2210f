#pragma once
// The references of a raw CP932 text read as an XML reader reads them, for the raw scans:
// the five predefined entities, character references, and the general entities the file
// declares in its internal subset (their replacement text, with the references in it read
// the same way). An outside entity is never read: its reference stands for nothing, as in
// the parse. A reference to nothing declared, or one that is no reference, stays as written.
// "&" and ";" are never CP932 trail bytes.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::shared::raw {

class Entities {
 public:
  // A declaration's text from "!ENTITY" on, without its "<" and ">": a general entity is
  // kept, the first declaration of a name binding, as the parse binds it.
  void Declare(std::string_view declaration);

  // The text a reference stands for ("name" or "#65", without "&" and ";") appended to out,
  // up to limit bytes (and a byte past it, so the caller sees the cut); false when the name
  // is no reference known here (the caller keeps it as written).
  bool ResolveReference(std::string_view name, std::string& out, std::size_t limit) const;

 private:
  bool Expand(std::string_view name, std::string& out, std::size_t limit, int depth, std::size_t& steps) const;
  void ResolveAt(std::string_view text, std::string& out, std::size_t limit, int depth, std::size_t& steps) const;

  // nullopt: an outside entity.
  std::map<std::string, std::optional<std::string>, std::less<>> entities_;
  std::size_t held_ = 0;  // bytes of the replacement texts kept
};

// The CP932 bytes of a character reference's name ("#65", "#x41"); nullopt when it is none.
std::optional<std::string> CharacterReference(std::string_view name);

}  // namespace varnel::shared::raw
