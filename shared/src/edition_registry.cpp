/*
 * Keeps the one edition registry of the process and answers questions about editions from it.
 * LoadEditions reads the tables of a program folder at most once to an outcome, and Editions hands
 * out the result, loading it first if nobody has. The free functions below go through Editions, so
 * they throw when the tables could not be read. Lookups return pointers into the registry, null
 * when nothing fits, and the text views in its rows refer to table text that the registry itself
 * keeps alive.
 */
#include "shared/edition_registry.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "edition_tables.h"
#include "platform/paths.h"

namespace varnel::shared {
namespace {

// The plug-in of each family and edition.
struct PluginBinding {
  PluginFamily family;
  std::string_view edition;
  std::string_view plugin;
};
// The table reader checks plug-in editions in EditionFeatures.CSV against this list through
// PluginFor. An edition named there as a plug-in's must have a binding here for the row's family,
// or the whole registry fails to load; a "plugin" value in a row with rules=- is exempt.
constexpr PluginBinding kPlugins[] = {
    {PluginFamily::Construction, "H2005", "FenraA"}, {PluginFamily::Construction, "H2209", "FenraB"},
    {PluginFamily::Construction, "H3103", "FenraC"}, {PluginFamily::Construction, "R0203", "FenraD"},
    {PluginFamily::Design, "H2005", "MaltoA"},       {PluginFamily::Design, "H3103", "MaltoB"},
    {PluginFamily::Design, "R0203", "MaltoC"},       {PluginFamily::Design, "R0403", "MaltoD"},
    {PluginFamily::Survey, "H2012", "TriskA"},       {PluginFamily::Survey, "R0303", "TriskB"},
    {PluginFamily::Survey, "R0603", "TriskC"},       {PluginFamily::Survey, "R0712", "TriskD"},
    {PluginFamily::Drawing, "H2005", "PlenzA"},      {PluginFamily::Photo, "H2005", "LumaA"},
    {PluginFamily::Boring, "H2012", "OrtaA"},        {PluginFamily::Boring, "H2810", "OrtaB"},
};

std::string_view IndexPath(std::string_view kind) {
  if (kind == "C") return "INDEX_C.XML";
  if (kind == "D") return "INDEX_D.XML";
  return {};
}

const ManagementFile* FindFile(const EditionRegistry& registry, std::string_view kind, std::string_view xmlPath) {
  for (const ManagementFile& file : registry.Files()) {
    // An empty kind accepts the first file with the path; testing for it first also keeps front()
    // off an empty view. Otherwise just the first letter of the kind counts.
    if (file.xmlPath == xmlPath && (kind.empty() || kind.front() == file.checkKind)) return &file;
  }
  return nullptr;
}

const EditionRow* FindIn(const ManagementFile* file, std::string_view code) {
  // Accepts null so that callers can pass on the result of FindFile unchecked.
  if (file == nullptr) return nullptr;
  for (const EditionRow& row : file->editions) {
    if (row.edition == code) return &row;
  }
  return nullptr;
}

// The registry of the process, read once. A mutex, not std::call_once: a plug-in loaded for
// one call keeps no thread-local state to set up.
struct Loaded {
  std::mutex mutex;
  bool read = false;
  std::optional<EditionRegistry> registry;
  std::optional<std::string> failure;
};
// Freed when its library is: this code is also linked into plug-ins, which a run unloads at
// its end, so a table kept past that would be lost with every run.
Loaded& ProcessRegistry() {
  static Loaded loaded;
  return loaded;
}

bool ListNames(std::string_view list, std::string_view edition) {
  // The callback returns false at the wanted edition, which stops the walk and makes
  // EachListedEdition return false; the negation turns that into "found".
  return !EachListedEdition(list, [&](std::string_view e) { return e != edition; });
}

// An empty result covers both a path without an entry and one written as "-", which the table
// reader stores as an empty list.
std::string_view CompanionList(const std::vector<std::pair<std::string_view, std::string_view>>& companions,
                               std::string_view xmlPath) {
  for (const auto& [path, list] : companions) {
    if (path == xmlPath) return list;
  }
  return {};
}

}  // namespace

// Returns an empty string for a pair without a binding: Construction with R0203 gives FenraD, with
// R0303 nothing.
std::string PluginFor(PluginFamily family, std::string_view edition) {
  for (const auto& b : kPlugins) {
    if (b.family == family && edition == b.edition) return std::string(b.plugin);
  }
  return {};
}

bool EditionRow::Names(Feature feature, std::string_view edition) const { return ListNames(Text(feature), edition); }

std::vector<std::string> EditionRow::Companions(std::string_view xmlPath) const {
  std::vector<std::string> editions;
  EachListedEdition(CompanionList(companions_, xmlPath), [&](std::string_view e) {
    editions.emplace_back(e);
    // True keeps the walk going to the end of the list.
    return true;
  });
  return editions;
}

bool EditionRow::HasCompanion(std::string_view xmlPath, std::string_view edition) const {
  return ListNames(CompanionList(companions_, xmlPath), edition);
}

const EditionRow* EditionRegistry::Find(std::string_view xmlPath, std::string_view code) const {
  for (const ManagementFile& file : files_) {
    // Goes on after a file that lacks the code, because a path such as BORING\BORING.XML is there
    // for both kinds. When both have the edition, the construction row is returned, as those files
    // come first.
    if (file.xmlPath != xmlPath) continue;
    if (const EditionRow* row = FindIn(&file, code)) return row;
  }
  return nullptr;
}

const EditionRow* EditionRegistry::FindIndex(std::string_view kind, std::string_view code) const {
  const std::string_view path = IndexPath(kind);
  return path.empty() ? nullptr : FindIn(FindFile(*this, kind, path), code);
}

// Rows are in ascending order of edition, so if several carry the guideline the earliest is
// returned.
const EditionRow* EditionRegistry::FindIndexByGuideline(std::string_view kind, std::string_view guideline) const {
  const ManagementFile* file = IndexPath(kind).empty() ? nullptr : FindFile(*this, kind, IndexPath(kind));
  if (file == nullptr || guideline.empty()) return nullptr;
  for (const EditionRow& row : file->editions) {
    if (row.guideline == guideline) return &row;
  }
  return nullptr;
}

// Compares the whole DTD entry as the table writes it, without cutting off a folder as DtdFileOf
// does. Editions that share a DTD resolve to the earliest of them.
const EditionRow* EditionRegistry::FindIndexByDtd(std::string_view kind, std::string_view dtdName) const {
  const ManagementFile* file = IndexPath(kind).empty() ? nullptr : FindFile(*this, kind, IndexPath(kind));
  if (file == nullptr || dtdName.empty()) return nullptr;
  for (const EditionRow& row : file->editions) {
    if (!row.dtd.empty() && row.dtd == dtdName) return &row;
  }
  return nullptr;
}

// Returns the reason for a failure, or nothing on success. The first completed read settles it for
// the process: later calls get the same outcome, a failure included, and their folder is ignored.
std::optional<std::string> LoadEditions(const std::filesystem::path& programFolder) {
  Loaded& loaded = ProcessRegistry();
  // Held during the read, so a second caller waits for the outcome instead of reading the tables
  // again.
  const std::lock_guard<std::mutex> lock(loaded.mutex);
  if (!loaded.read) {
    EditionRegistryRead read = ReadEditionRegistry(programFolder);
    if (read.registry) loaded.registry = std::move(read.registry);
    else loaded.failure = std::move(read.failure);
    // Set after the read, so an exception from it leaves the next call free to try again.
    loaded.read = true;
  }
  return loaded.failure;
}

const EditionRegistry& Editions() {
  const Loaded& loaded = ProcessRegistry();
  if (!loaded.registry) {
    // A plug-in whose host read none reads them at its first question.
    if (const auto failure = LoadEditions(platform::ProgramFolder())) throw std::runtime_error(*failure);
  }
  // Filled at this point: a read yields either a registry or a failure, and loaded refers to the
  // same object that LoadEditions fills.
  return *loaded.registry;
}

std::span<const ManagementFile> ManagementFiles() { return Editions().Files(); }

const EditionRow* FindEditionRow(std::string_view xmlPath, std::string_view code) {
  return Editions().Find(xmlPath, code);
}

bool IsRegistryEdition(std::string_view xmlPath, std::string_view code) {
  return FindEditionRow(xmlPath, code) != nullptr;
}

// Gives the bare file name, so an entry "X\Y.DTD" becomes "Y.DTD". The result is empty for an
// unknown edition and also for an index edition that has no row in XMLKanriList.CSV.
std::string DtdFileOf(std::string_view xmlPath, std::string_view code) {
  const EditionRow* row = FindEditionRow(xmlPath, code);
  if (row == nullptr) return {};
  const std::string_view dtd = row->dtd;
  const auto slash = dtd.rfind('\\');
  return std::string(slash == std::string_view::npos ? dtd : dtd.substr(slash + 1));
}

std::string CorvNamingTable(std::string_view kind, std::string_view indexCode) {
  const EditionRow* row = Editions().FindIndex(kind, indexCode);
  // The default is for an unknown index edition only. A known one whose value is "-" gives an
  // empty string.
  return std::string(row != nullptr ? row->Text(Feature::CorvNaming) : kDefaultCorvNamingTable);
}

// An edition the registry does not know is returned unchanged, so the result alone does not show
// that it is known.
std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition) {
  const EditionRow* row = FindEditionRow(xmlPath, edition);
  return row != nullptr ? std::string(row->Text(Feature::Plugin)) : edition;
}

bool IsCompanionEdition(std::string_view checkKind, const std::string& xmlPath, const std::string& managementEdition,
                        const std::string& xmlEdition) {
  // Finds no row for a kind other than "C" or "D", which makes the answer false, as does an
  // unknown management edition.
  const EditionRow* index = Editions().FindIndex(checkKind, managementEdition);
  return index != nullptr && index->HasCompanion(xmlPath, xmlEdition);
}

bool IsBoringSubCompanion(std::string_view checkKind, const std::string& managementEdition,
                          const std::string& subEdition) {
  const EditionRow* index = Editions().FindIndex(checkKind, managementEdition);
  return index != nullptr && index->Names(Feature::BoringSub, subEdition);
}

std::string NamingEditionOf(std::string_view kind, std::string_view guideline, Feature namesBy,
                            std::string_view pluginEdition) {
  const EditionRow* row = Editions().FindIndexByGuideline(kind, guideline);
  // The index edition is returned only if its namesBy list includes the plug-in's edition. An
  // unknown or empty guideline gives the same empty string as an edition not listed.
  return row != nullptr && row->Names(namesBy, pluginEdition) ? std::string(row->edition) : std::string();
}

}  // namespace varnel::shared
