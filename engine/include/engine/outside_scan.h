#pragma once
// Path length below CORV/BIMCIM, the outside scan Morvath, the batch failure reason,
// and small texts for the standards-used view.
#include <string>

namespace varnel::engine {

struct Engine;

void CheckCorvPathLength(Engine& engine);
bool RunMorvathCheck(Engine& engine);
bool WriteFailureReason(Engine& engine, const std::string& reason);
void RewordDtdNotFound(Engine& engine);
void GetCimGuideText(const Engine& engine, std::string& text);
void GetCorvBasisText(const Engine& engine, std::string& text);
int CountSubstring(const std::string& pattern, const std::string& text);

// Name of the log Morvath writes in the user's temporary folder.
inline constexpr const char* kMorvathLogName = "Tolvane.log";

}  // namespace varnel::engine
