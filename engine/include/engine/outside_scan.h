#pragma once
// Path length below CORV/BIMCIM, the outside scan Morvath, and small texts for the
// standards-used view.
#include <filesystem>
#include <string>
#include <vector>

namespace varnel::engine {

struct Engine;

void CheckCorvPathLength(Engine& engine);
// False when the medium is refused or the scan could not be run. A scan stopped at the
// engine's time limit leaves its reason in MorvathFailure: that failure, not a refusal of the
// medium, is what the run reports.
bool RunMorvathCheck(Engine& engine);
// A refused medium's reason: the general text, then the files the scan named and why, as
// " <file>:<why>" each (the first few, then how many there are).
std::string MorvathRefusalReason(const Engine& engine);
void RewordDtdNotFound(Engine& engine);
void GetCimGuideText(const Engine& engine, std::string& text);
void GetCorvBasisText(const Engine& engine, std::string& text);
int CountSubstring(const std::string& pattern, const std::string& text);
// The findings a stopped batch run names in its reason, since no report shows them:
// " <finding>" for the first kShownInReason, then how many there are in all.
inline constexpr std::size_t kShownInReason = 10;
std::string FindingsInReason(const std::vector<std::string>& findings);

// Name of the log Morvath writes in the user's temporary folder.
inline constexpr const char* kMorvathLogName = "Tolvane.log";

}  // namespace varnel::engine
