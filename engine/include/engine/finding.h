#pragma once
// A finding on its way from its check to the result lists: the id of its row in the findings
// catalogue and the values its text names ({1}, {2} …). The code raises ids, never
// sentences: the text is the catalogue's, put together where the finding is listed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_ids.h"
#include "shared/edition.h"

namespace varnel::shared {
class FindingCatalogue;
}

namespace varnel::engine {

struct Engine;

struct Finding {
  std::string id;
  std::vector<std::string> values;
};

// The message of a finding from the catalogue's row of its id for every edition or, when it
// has none, for the edition given; nullopt when neither has a text of the catalogue's own.
std::optional<std::string> FindingText(const shared::FindingCatalogue& catalogue, const Finding& finding,
                                       const shared::Edition& edition = shared::Edition::Unknown());

// The message of one of the engine's findings, from the catalogue row of its id for the
// run's management edition. Nullopt when the catalogue has none: the run then fails with a
// reason naming the id, since a finding without its text would be listed as a bare mark.
std::optional<std::string> FindingMessage(Engine& engine, const Finding& finding);

// The failure of a finding the catalogue (or the message table it names) has no text for:
// a box, or the batch run's reason, naming the id and edition; the run stops.
void FailForMissingText(Engine& engine, std::string_view id, std::string_view edition, std::string_view table);

// The reason naming the first id of the engine the catalogue has no row of; nullopt when it
// has them all.
std::optional<std::string> MissingEngineFinding(const shared::FindingCatalogue& catalogue);

// Reads the program folder's catalogue for the process, as a program does when it starts, and
// finds every id of the engine in it; the reason, naming the file and the line or the id, when
// the catalogue cannot be read or lacks one.
std::optional<std::string> LoadFindingCatalogue(const std::filesystem::path& programFolder);

}  // namespace varnel::engine
