/*
 * Applies one rule to the CORV and BIMCIM pairs of a target flag and a folder name: "1" demands
 * the standard folder name, "2" demands no folder, and another flag value, the empty one included,
 * is itself the finding.
 */
#include "index_common/model_folder_checks.h"

#include "runtime/call_context.h"

namespace varnel::indexfile {
namespace {

// The references point into the caller's ModelFolders, so a Declaration must not outlive the Check
// call it is built for.
struct Declaration {
  const std::string& target;
  const std::string& folder;
  std::string_view standardName;
  std::string_view folderElement, targetElement;
  int nameCode, notEmptyCode, targetCode;
};

void Check(runtime::CallContext& ctx, const Declaration& d) {
  const auto row = [&](std::string_view name, std::string_view shown, int code) {
    ctx.AppendAtElement({.name = name, .kind = -1, .errStr = shown, .err = code});
  };
  if (d.target == "1") {
    if (d.folder != d.standardName) row(d.folderElement, d.folder, d.nameCode);
  } else if (d.target == "2") {
    if (!d.folder.empty()) row(d.folderElement, d.folder, d.notEmptyCode);
  } else {
    // The folder name is not looked at here, so a pair gives at most one row.
    row(d.targetElement, d.target, d.targetCode);
  }
}

}  // namespace

void RunModelFolderChecks(runtime::CallContext& ctx, const ModelFolders& model, const ModelFolderCodes& codes) {
  Check(ctx, {model.corvTarget, model.corvFolder, "CORV", "CORVフォルダ名", "CORV対象", codes.corvName,
              codes.corvNotEmpty, codes.corvTarget});
  Check(ctx, {model.bimcimTarget, model.bimcimFolder, "BIMCIM", "BIMCIMフォルダ名", "BIMCIM対象", codes.bimcimName,
              codes.bimcimNotEmpty, codes.bimcimTarget});
}

}  // namespace varnel::indexfile
