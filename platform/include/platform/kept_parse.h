#pragma once
// A validating parse made ahead of its use: the outside scan parses each management file of
// a medium as it reads it, and the checker that parses the staged copy later in the same
// process takes that parse instead of reading the file again. A parse is kept for the file
// as it is when kept, and given only while the file at the path asked about is still that
// one (the same file, size and time: a copy renamed into place is, a new copy is not).
#include <filesystem>
#include <optional>

#include "platform/export.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"

namespace varnel::platform {

struct KeptParse {
  XmlParseResult parse;
  XmlOutline outline;  // the document element's content (XmlParseOptions::outline)
};

// Keeps parse for file (replacing one kept for it); nothing when file cannot be told.
VARNEL_PLATFORM_API void KeepParse(const std::filesystem::path& file, KeptParse parse);
// The parse kept for the file now at path, handed over once; nullopt when none is.
VARNEL_PLATFORM_API std::optional<KeptParse> TakeParse(const std::filesystem::path& path);
// Lets every kept parse go (the end of a medium's pass).
VARNEL_PLATFORM_API void DropKeptParses();

}  // namespace varnel::platform
