/*
 * Puts together the arguments of a run and words the hint that shows how to name several media in
 * a batch check. An empty or "0" message limit becomes "9999", the value at which the limit code
 * goes to the hard limit instead of asking.
 */
#include "engine/run_arguments.h"

#include <string_view>

namespace varnel::engine {

std::string FindingsLimitOf(const std::string& setting) {
  return setting.empty() || setting == "0" ? "9999" : setting;
}

std::string PlaceholderHint(const BatchInputs& batch, int mediaNo) {
  // A pattern that already holds <> needs no hint.
  if (batch.indexPattern.find("<>") != std::string::npos) return {};
  std::string pattern = batch.shownPattern.empty() ? batch.indexPattern : batch.shownPattern;
  // ".../2/INDEX_D.XML" for medium 2: that folder is the medium number.
  const std::size_t name = pattern.find_last_of("/\\");
  // A separator at position 0 is caught here because name - 1 would wrap around.
  const std::size_t folder = name == std::string::npos || name == 0 ? std::string::npos
                                                                    : pattern.find_last_of("/\\", name - 1);
  const std::size_t start = folder == std::string::npos ? 0 : folder + 1;
  if (name != std::string::npos && std::string_view(pattern).substr(start, name - start) == std::to_string(mediaNo)) {
    pattern.replace(start, name - start, "<>");
  } else {
    // "C:\job\INDEX_D.XML" for medium 2 has no folder named 2, so only INDEX_D.XML is kept, behind
    // a descriptive folder text.
    pattern = "<メディアのフォルダ>/<>/" + (name == std::string::npos ? pattern : pattern.substr(name + 1));
  }
  return "一括チェックでは、複数枚のメディアを、管理ファイルのパスのメディア番号の所に<>を書いて渡します"
         "（Varnel \"" + pattern + "\" \"" + batch.outPath + "\" " + std::to_string(batch.checkSel) +
         "。1枚目から順にチェックします）。";
}

RunArguments ResolveRunArguments(bool registration, const std::string& regChkTablePath,
                                 const std::string& messageLimitSetting) {
  return {registration, regChkTablePath, FindingsLimitOf(messageLimitSetting), std::nullopt};
}

}  // namespace varnel::engine
