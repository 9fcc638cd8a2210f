#include "engine/run_arguments.h"

namespace varnel::engine {

std::string FindingsLimitOf(const std::string& setting) {
  return setting.empty() || setting == "0" ? "9999" : setting;
}

RunArguments ResolveRunArguments(bool registration, const std::string& regChkTablePath,
                                 const std::string& messageLimitSetting) {
  return {registration, regChkTablePath, FindingsLimitOf(messageLimitSetting), std::nullopt};
}

}  // namespace varnel::engine
