#pragma once
// The outside scan of a medium: every XML below the folder must be well-formed, and the
// DTD its DOCTYPE names must lie beside it.
#include <filesystem>
#include <string>
#include <vector>

namespace varnel::morvath {

struct ScanFinding {
  std::string file;    // relative to the medium, Windows form
  std::string reason;  // Japanese
};

std::vector<ScanFinding> ScanMedium(const std::filesystem::path& medium);

// The log: "1" when nothing was found, else "0" and one line per file (UTF-8 in, CP932 out).
std::string LogText(const std::vector<ScanFinding>& findings);

}  // namespace varnel::morvath
