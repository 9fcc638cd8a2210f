/*
 * Decides whether an XML file may hold an element, from the DTDs that the management list pairs
 * with it for the current check kind. MayHoldElement finds the DTDs, a run memo and a shared cache
 * spare repeated reading, and DeclaredElementsOf scans the text. Doubt counts as yes, so false
 * means that every matching DTD was read and none declares the name.
 */
#include "engine/declared_elements.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/editions.h"
#include "engine/engine.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

bool IsDtdBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A DTD's declarations, read once while the file keeps its size and time.
std::shared_ptr<const DeclaredElements> DeclaredIn(const std::filesystem::path& dtd) {
  struct Cached {
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
    std::shared_ptr<const DeclaredElements> declared;
  };
  // Guards the cache, which all engines of the process share.
  static std::mutex mutex;
  static std::map<std::filesystem::path, Cached> cache;
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(dtd, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(dtd, ec);
  // This open answer is not cached, so a later call outside a memo looks at the file again.
  if (ec) return std::make_shared<const DeclaredElements>(DeclaredElements{true, {}});
  const std::lock_guard<std::mutex> lock(mutex);
  Cached& entry = cache[dtd];
  // A new entry has a null pointer and is therefore always filled. A file that cannot be read is
  // kept as open until its size or time changes.
  if (entry.declared == nullptr || entry.changed != changed || entry.size != size) {
    const auto bytes = platform::ReadFileBytes(platform::PathToUtf8(dtd));
    entry = {changed, size,
             std::make_shared<const DeclaredElements>(bytes ? DeclaredElementsOf(platform::Cp932ToUtf8(*bytes))
                                                            : DeclaredElements{true, {}})};
  }
  // Shared ownership keeps a caller's set alive when a later call replaces the entry.
  return entry.declared;
}

// In a check run each DTD is asked about once: nothing of the run writes the program folder.
std::shared_ptr<const DeclaredElements> DeclaredIn(const Engine& engine, const std::filesystem::path& dtd) {
  if (!engine.memo.active) return DeclaredIn(dtd);
  auto& known = engine.memo.declaredElements[dtd];
  if (known == nullptr) known = DeclaredIn(dtd);
  return known;
}

}  // namespace

DeclaredElements DeclaredElementsOf(std::string_view dtdText) {
  DeclaredElements declared;
  // A parameter entity may stand for names or pull in declarations from elsewhere.
  for (std::size_t at = dtdText.find("<!ENTITY"); at != std::string_view::npos;
       at = dtdText.find("<!ENTITY", at + 1)) {
    std::size_t next = at + 8;
    while (next < dtdText.size() && IsDtdBlank(dtdText[next])) ++next;
    // "<!ENTITY % x" opens the set, a general entity "<!ENTITY x" does not.
    if (next < dtdText.size() && dtdText[next] == '%') declared.open = true;
  }
  constexpr std::string_view kElement = "<!ELEMENT";
  for (std::size_t at = dtdText.find(kElement); at != std::string_view::npos; at = dtdText.find(kElement, at + 1)) {
    std::size_t begin = at + kElement.size();
    while (begin < dtdText.size() && IsDtdBlank(dtdText[begin])) ++begin;
    // The name ends at a blank, "(" or ">", so "<!ELEMENT a(b)>" gives "a".
    std::size_t end = begin;
    while (end < dtdText.size() && !IsDtdBlank(dtdText[end]) && dtdText[end] != '(' && dtdText[end] != '>') ++end;
    const std::string_view name = dtdText.substr(begin, end - begin);
    if (name.empty() || name.front() == '%') {
      declared.open = true;
    } else {
      declared.names.emplace(name);
    }
  }
  return declared;
}

bool MayHoldElement(const Engine& engine, const std::string& xmlPath, std::string_view element) {
  const auto rows = KanriList(engine);
  if (!rows) return true;
  const std::string normalised = NormaliseKanriPath(xmlPath);
  const std::filesystem::path dtdLib = engine.programFolder / "DtdLib";
  bool named = false;
  for (const KanriListRow& row : *rows) {
    if (row.kind != engine.state.CheckKind || row.xmlPath != normalised) continue;
    named = true;
    const auto dtd = engine.FindProgramFile(dtdLib, FileNamePart(row.dtdPath));
    if (!dtd) return true;
    const auto declared = DeclaredIn(engine, *dtd);
    if (declared->open || declared->names.find(element) != declared->names.end()) return true;
  }
  // With no row for this path and kind nothing is known, and the answer is yes.
  return !named;
}

}  // namespace varnel::engine
