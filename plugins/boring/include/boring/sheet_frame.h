#pragma once
// The frame of the three checks that take many files in one call (the soil-test result
// lists, the test data sheets and the boring logs): counters in and out, the result
// store, the list file whose records name the files and the sheet message file; and
// the steps that decide whether one file can be checked at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "boring/sheet_messages.h"
#include "boring/traits.h"
#include "platform/xml.h"
#include "shared/plugin_abi.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::boring {

struct SheetExport {
  std::string_view listFile;     // "StXMLFile.BIN": nothing is checked without it
  std::string_view messageFile;  // "StXMLErrFile.BIN"
  // Every file of the list; the abort flag ends it.
  std::function<void(runtime::CallContext&, SheetMessageFile&)> checkAll;
};

// Status "" or "4" (cancelled); a failure that leaves the body fails the call.
std::int32_t RunSheetExport(VarnelCall* call, const BoringTraits& traits, const SheetExport& e);

// The edition of a file of a series through the DTD_VERSION attribute of its work copy;
// "?" when it has none or the table has no row for it.
std::string SheetEdition(const runtime::CallContext& ctx, std::string_view path, const std::filesystem::path& workCopy);

// Loads with DTD validation; nullopt with the parser's text when it does not load.
std::optional<platform::XmlParseResult> LoadSheet(const runtime::CallContext& ctx, const std::filesystem::path& file,
                                                  std::string* error);

// The raw text holds "!DOCTYPE" and ".DTD".
bool HasDtdStatement(const std::filesystem::path& file);

// A file of a series (soil-test list, boring log) that can be checked: its work copy
// below the work folder by its names, of the plug-in's edition, loaded with DTD
// validation and with its DTD statement. Nullopt when it cannot: a name that would lead
// out of the folder, an edition unknown or another, a file that does not load or has no
// DTD statement is written to the message file (and a refused work copy deleted); a
// missing work copy is passed over silently.
struct SeriesFile {
  std::filesystem::path workCopy;
  std::optional<platform::XmlParseResult> parse;
};
std::optional<SeriesFile> OpenSeriesFile(const runtime::CallContext& ctx, const BoringTraits& traits,
                                         SheetMessageFile& messages, int mediaNo, const std::string& path,
                                         std::initializer_list<std::string_view> names);

// Deletes a work copy once it has been refused or checked; only inside the work folder.
void DeleteWorkCopy(const runtime::CallContext& ctx, const std::filesystem::path& file);

}  // namespace varnel::boring
