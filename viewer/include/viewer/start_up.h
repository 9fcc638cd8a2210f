#pragma once
// The viewer's start: its settings, its command line, the standards families and the
// management files that make a folder the root of a medium.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

// What a standards family ("C", "E", "M") knows: its two management files in the order
// they are tried, its word in messages and the filter of the file choice.
struct Family {
  std::string first;
  std::string second;
  std::string word;
  std::string filterTitle;                 // empty for an unknown family
  std::vector<std::string> filterPatterns;
};
Family FamilyOf(std::string_view family);

// The DEBUGMODE value of Kankyo.ini beside the viewer ("OFF" when absent).
std::string ReadDebugMode(const std::filesystem::path& programFolder);

struct StartArguments {
  bool refused = false;   // started directly, which the settings do not allow
  std::string rootPath;   // medium root without its trailing separator; empty: none known
  std::string family;     // upper-cased
};
// The two arguments: the medium root or "CHK" (any case) and the family letter.
StartArguments ReadStartArguments(const std::vector<std::string>& args, std::string_view debugMode);

struct IndexLookup {
  bool found = false;
  std::string names;          // the names tried, joined by " or "
  std::string indexFilePath;  // the management file; the family's second one when both exist
};
// Looks for the family's management files in a folder (ending with a separator).
IndexLookup ExistsIndex(std::string_view drivePath, std::string_view family);

// The message when no management file was found: the names tried, then the request to
// insert the right medium.
std::string NoIndexMessage(const IndexLookup& lookup);

}  // namespace varnel::viewer
