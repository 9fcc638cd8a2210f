#include "runtime/parse_frame.h"

#include <libxml/tree.h>

#include <stdexcept>

#include "platform/kept_parse.h"
#include "platform/text_parts.h"
#include "platform/xml_outline.h"
#include "platform/upper_case.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/progress.h"
#include "runtime/raw_scan.h"
#include "runtime/rule_table.h"
#include "runtime/work_folder.h"
#include "shared/folder_layout.h"
#include "shared/plugin_call.h"

namespace varnel::runtime {

void SetCallStatus(VarnelCall* call, std::string_view status) { shared::SetStatus(call, status); }

void BeginCall(CallContext& ctx, const VarnelCall* call) {
  ctx.errCount = call->errCount;
  ctx.errLimit = call->errLimit;
  ctx.file = call->xmlPath ? call->xmlPath : "";
  ctx.mediaNo = call->mediaNo;
  ctx.workFolder = GetTempCheckFolder();
}

void EndCall(CallContext& ctx, VarnelCall* call) {
  call->errCount = ctx.errCount;
  call->errLimit = ctx.errLimit;
}

std::filesystem::path FrameXmlPath(const CallContext& ctx, XmlLocation location) {
  return ctx.WorkPath(location == XmlLocation::WorkRoot ? ctx.file : shared::work::StagedName(ctx.file));
}

LoadOutcome LoadAndValidate(const CallContext& ctx, const std::filesystem::path& xml, platform::XmlOutline* outline) {
  platform::InitXml();
  platform::XmlParseOptions options;
  options.loadDtd = true;
  options.validate = true;
  options.allowedEntityRoots = {ctx.workFolder};
  options.outline = outline;
  // The outside scan parsed the staged copy's bytes already, as this parse would; a walk of
  // the tree takes that parse only when its tree was kept whole.
  auto kept = platform::TakeParse(xml, outline == nullptr);
  if (kept && outline != nullptr) *outline = std::move(kept->outline);
  LoadOutcome out{kept ? std::move(kept->parse) : platform::ParseXmlFile(xml, options), {}};
  if (out.parse.incomplete) {
    throw std::runtime_error(ctx.file + "を最後まで読み込めませんでした(メモリ不足か読み込みエラー)。");
  }
  // A document that declares no DTD at all loads (only a declared DTD is validated
  // against); the DTD-name test then tells the user what is missing.
  const bool noDoctype = out.parse.wellFormed && out.parse.document &&
                         xmlGetIntSubset(out.parse.document.get()) == nullptr;
  if (!out.parse.valid && !noDoctype) {
    std::string message = out.parse.errorText;
    if (message.empty())
      message = out.parse.wellFormed ? "DTDを読み込めないか、文書がDTDに従っていません。" : "XMLファイルを読み込めません。";
    out.status = "2" + message;
  }
  return out;
}

std::optional<std::string> TestDtdName(const CallContext& ctx, const std::filesystem::path& xml,
                                       std::string_view category) {
  const std::string edition = GetFileEdition(ctx.workFolder, ctx.file).Code();
  const std::string dtd = platform::AnyFileNamePart(GetDtdFileName(ctx.policy, ctx.CheckFileFolder(), ctx.file, edition, category));
  if (FindInRawFile(xml, "!DOCTYPE") == "F" || FindInRawFile(xml, dtd) == "F")
    return "2" + platform::AnyFileNamePart(ctx.file) + std::string(kDtdMessage);
  return std::nullopt;
}

std::string EncodingStatus(EncodingPolicy policy, std::string_view file, std::string_view declaredEncoding) {
  if (policy == EncodingPolicy::None) return {};
  if (platform::AsciiUpperCase(declaredEncoding) == "SHIFT_JIS") return {};
  return (policy == EncodingPolicy::Status3 ? "3" : "1") + std::string(file) + std::string(kEncodingMessage);
}

std::int32_t RunParseExport(VarnelCall* call, const RuntimePolicy& policy, const FrameHooks& hooks) {
  CallContext ctx(policy);
  BeginCall(ctx, call);
  // A stop signal taken anywhere wins over every other status.
  const auto finish = [&](std::string status) {
    SetCallStatus(call, ctx.abort ? std::string("4") : status);
    return 0;
  };
  ctx.SendProgress(kCheckingLabel, ctx.file, "", 0, 0);
  if (hooks.kindFromExtra && call->extra) ctx.checkKind = call->extra;
  if (!hooks.fixedKind.empty()) ctx.checkKind = hooks.fixedKind;
  if (hooks.preamble) hooks.preamble(ctx);

  const std::filesystem::path xml = FrameXmlPath(ctx, hooks.location);
  // The standard walk reads the outline, which the parse gives without keeping the tree.
  platform::XmlOutline outline;
  LoadOutcome loaded = LoadAndValidate(ctx, xml, hooks.treeWalk ? nullptr : &outline);
  // What the file holds spares the engine's raw scans of it a reading (platform/kept_parse.h).
  if (!hooks.treeWalk) platform::KeepElementNames(xml, loaded.parse, outline);
  if (!loaded.ok()) return finish(loaded.status);
  if (auto dtdStatus = TestDtdName(ctx, xml, hooks.dtdCategory)) return finish(*dtdStatus);

  const xmlNode* root = xmlDocGetRootElement(loaded.parse.document.get());
  ctx.elementTotal = hooks.treeWalk ? CountElementNodes(root) : static_cast<int>(outline.ElementCount());
  ctx.SendProgress(kCheckingLabel, ctx.file, "", 0, ctx.elementTotal);

  ctx.rules.clear();
  LoadChkTbl(ctx, ctx.file);  // without a table only the family's own rules run

  ctx.elementOrdinal = 0;
  if (hooks.openWorkFiles) hooks.openWorkFiles(ctx);
  ctx.OpenErrData();

  if (hooks.treeWalk) {
    hooks.treeWalk(ctx, root);
  } else if (hooks.customWalk) {
    hooks.customWalk(ctx, outline);
  } else {
    XmlWalker walker(ctx, hooks.walk);
    walker.Walk(outline, ctx.file);
    walker.Finish(ctx.file);
  }
  if (!ctx.abort && hooks.postWalk) hooks.postWalk(ctx);

  const std::string declared = loaded.parse.declaredEncoding;
  loaded.parse.document = platform::XmlDocument();
  ctx.CloseErrData();
  if (hooks.closeWorkFiles) hooks.closeWorkFiles(ctx);

  const std::string status = EncodingStatus(hooks.encoding, ctx.file, declared);
  const bool keepCounters = !status.empty() && hooks.encoding == EncodingPolicy::Status3;
  if (!keepCounters) EndCall(ctx, call);
  return finish(status);
}

}  // namespace varnel::runtime
