#pragma once
// The failure reason of an unattended run, as the batch caller reads it beside its report.
#include <filesystem>
#include <string>

namespace varnel::engine {

// The failure-reason line: 失敗理由,"<reason>" (CR LF).
std::string FailureReasonLine(const std::string& reason);
// Writes that line (CP932) into file, only ever as a regular file; false otherwise.
bool WriteFailureReasonFile(const std::filesystem::path& file, const std::string& reason);

}  // namespace varnel::engine
