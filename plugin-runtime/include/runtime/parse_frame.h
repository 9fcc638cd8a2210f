#pragma once
// The frame of every parse export: counters in, load with DTD validation, DTD-name
// test, progress maximum, rule table, result store, walk, post-walk step, encoding test,
// counters and status out. A family supplies only hooks; the steps are also exposed
// one by one for exports that check lists of files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml.h"
#include "runtime/edition.h"
#include "runtime/xml_walk.h"
#include "shared/plugin_abi.h"

namespace varnel::runtime {

class CallContext;

enum class EncodingPolicy {
  None,     // no encoding test (drawing export)
  Status1,  // "1" + file + message
  Status3,  // "3" + file + message; the counters then stay as they came in
};

enum class XmlLocation {
  StagingCopy,  // <work>CD\<file>
  WorkRoot,     // <work><file> (management files)
};

struct FrameHooks {
  EncodingPolicy encoding = EncodingPolicy::Status1;
  XmlLocation location = XmlLocation::StagingCopy;
  bool kindFromExtra = false;  // CheckKind from the extra slot
  std::string fixedKind;       // "C" or "D" for the management-file exports
  std::string dtdCategory;     // category of the DTD lookup (R0203 runtime)
  // After the counters, file and kind are taken (may set ctx.checkMode).
  std::function<void(CallContext&)> preamble;
  // Step 9: create the family's work files and lists.
  std::function<void(CallContext&)> openWorkFiles;
  // The standard walk's options (dispatch = the family's element handler).
  WalkOptions walk;
  // Replaces the standard walk (families with their own walk options or steps after it,
  // also after a cancel); gets the document's outline.
  std::function<void(CallContext&, const platform::XmlOutline&)> customWalk;
  // Replaces the walk for a family that reads the tree itself; gets the document element of
  // the whole tree (which the other walks do not keep).
  std::function<void(CallContext&, const xmlNode*)> treeWalk;
  // Step 11, skipped once the abort flag is set.
  std::function<void(CallContext&)> postWalk;
  // Step 12: close the work files.
  std::function<void(CallContext&)> closeWorkFiles;
};

inline constexpr std::string_view kEncodingMessage = "のencodingがShift_JIS以外に設定されています。";
inline constexpr std::string_view kDtdMessage =
    "にDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。";

// Native path of the XML the frame loads.
std::filesystem::path FrameXmlPath(const CallContext& ctx, XmlLocation location);

// Step 4: parse with validation; "2" + the parser's message unless the document is valid.
// A parse that could not be done (memory ran out, the file could not be read) tells nothing
// of the document: it throws, and the export fails with the reason, as a failed call.
struct LoadOutcome {
  platform::XmlParseResult parse;
  std::string status;  // empty when valid
  bool ok() const { return status.empty(); }
};
// With an outline, the document's content goes into it and the tree keeps little of it
// (XmlParseOptions::outline).
LoadOutcome LoadAndValidate(const CallContext& ctx, const std::filesystem::path& xml,
                            platform::XmlOutline* outline = nullptr);

// Steps 5-6: "2" + DTD message when the raw file lacks "!DOCTYPE" or its DTD file name.
std::optional<std::string> TestDtdName(const CallContext& ctx, const std::filesystem::path& xml,
                                       std::string_view category = {});

// Step 13: "" or "1"/"3" + file + message; an absent declaration counts as different.
std::string EncodingStatus(EncodingPolicy policy, std::string_view file, std::string_view declaredEncoding);

// Copies a status into the call, cut on a character boundary.
void SetCallStatus(VarnelCall* call, std::string_view status);

// The whole parse export. Returns 0; the status is in call->status.
std::int32_t RunParseExport(VarnelCall* call, const RuntimePolicy& policy, const FrameHooks& hooks);

// Takes the counters and the work folder into a fresh context (steps 1 and 3).
void BeginCall(CallContext& ctx, const VarnelCall* call);
void EndCall(CallContext& ctx, VarnelCall* call);  // counters out

}  // namespace varnel::runtime
