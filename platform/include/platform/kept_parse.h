#pragma once
// A validating parse made ahead of its use: the outside scan parses each management file of
// a medium as it reads it, and the checker that parses the staged copy later in the same
// process takes that parse instead of reading the file again. A parse is kept for the file
// as it is when kept, and given only while the file at the path asked about is still that
// one (the same file, size and time: a copy renamed into place is, a new copy is not).
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"

namespace varnel::platform {

struct KeptParse {
  XmlParseResult parse;
  XmlOutline outline;  // the document element's content (XmlParseOptions::outline)
  bool wholeTree = false;  // the document holds every node (XmlParseOptions::keepTree)
};

// Keeps parse for file (replacing one kept for it); nothing when file cannot be told.
VARNEL_XML_API void KeepParse(const std::filesystem::path& file, KeptParse parse);
// The parse kept for the file now at path, handed over once; nullopt when none is. A reader
// of the whole tree asks for one whose tree was kept whole (another one stays kept).
VARNEL_XML_API std::optional<KeptParse> TakeParse(const std::filesystem::path& path, bool wholeTree = false);
// Lets every kept parse go (the end of a medium's pass).
VARNEL_XML_API void DropKeptParses();

// The names of the elements a parsed file holds, for its raw scans (shared/raw_scan.h).
// Such a scan finds "<name>" outside comments, CDATA sections and processing instructions,
// and in a well-formed file read as CP932 (no byte order mark, Shift_JIS declared) without an
// internal DTD subset that is only where an element of that name starts: a name held in a
// comment, a CDATA section, an attribute or an entity's text is no tag to either. Nullopt for
// any other file (or a parse without an outline), whose raw scans must read it.
using ElementNames = std::set<std::string, std::less<>>;
VARNEL_XML_API std::optional<ElementNames> RawScannableNames(const XmlParseResult& parse,
                                                                  const XmlOutline& outline,
                                                                  std::string_view firstBytes);
// Whether a raw scan for name may find its tag in a file holding these elements: the tag is
// name's CP932 bytes, which read back as the name the parse gave such an element.
VARNEL_XML_API bool RawScanMayFind(const ElementNames& held, std::string_view name);
// Keeps the raw-scannable names of the file parsed (replacing those kept for it); nothing
// when it has none. They stay while the file is that one, asked for as often as wanted; a
// few files' worth are kept, the oldest let go.
VARNEL_XML_API void KeepElementNames(const std::filesystem::path& file, const XmlParseResult& parse,
                                          const XmlOutline& outline);
// The names kept for the file now at path; null when none are.
VARNEL_XML_API std::shared_ptr<const ElementNames> KeptElementNames(const std::filesystem::path& path);

}  // namespace varnel::platform
