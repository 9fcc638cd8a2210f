/*
 * Formats a run's failure reason as one quoted CSV line and writes it to a file in CP932.
 */
#include "engine/failure_reason.h"

#include "platform/cp932.h"
#include "platform/regular_file.h"

namespace varnel::engine {

std::string FailureReasonLine(const std::string& reason) { return "失敗理由,\"" + reason + "\"\r\n"; }

// False for every outcome but Written.
bool WriteFailureReasonFile(const std::filesystem::path& file, const std::string& reason) {
  return platform::WriteRegularFile(file, platform::Utf8ToCp932(FailureReasonLine(reason))) ==
         platform::RegularFileWrite::Written;
}

}  // namespace varnel::engine
