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

// The messages of the checks of many files.
std::string UnknownEditionMessage(int mediaNo, std::string_view path);
std::string OtherEditionMessage(std::string_view path);
std::string DtdStatementMessage(std::string_view path);  // by the bare file name
std::string EncodingMessage(std::string_view path);

// Deletes a work copy once it has been refused or checked; only inside the work folder.
void DeleteWorkCopy(const runtime::CallContext& ctx, const std::filesystem::path& file);

}  // namespace varnel::boring
