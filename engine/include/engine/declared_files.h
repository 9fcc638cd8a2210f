#pragma once
// Which files of the media tree a management XML declares: a file is declared when the
// plug-in that parsed its folder's XML listed it in its work file and the existence
// export found it on a medium; the management file declares itself and its DTD, an XML
// its companion file, the boring staging its DTDs, a data sheet the pages of its folder.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/boring_runs.h"
#include "engine/media_tree.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// Sets Umu on every folder of the tree whose Name equals the text exactly.
void MarkFolderDeclared(MediaTree& tree, const std::string& name);

// One pass over the media tree. Work files are read once and kept for the pass, each with an
// index by the name it declares, so the pass grows with the tree, not with its square; a
// work file that does not exist declares nothing.
class FileDeclarations {
 public:
  explicit FileDeclarations(Engine& engine);
  // Applies every rule of the run's kind to the entry (and marks what they declare).
  void DeclareFilesFromWorkFiles(TStrcFileFolderTbl& entry);
  // The data-sheet folders the boring lists named, each once.
  const std::vector<std::string>& DataSheetFolders() const { return dataSheetFolders_; }

  struct Listed {
    int found = 0;
    std::string name;
    std::string folder;
  };

 private:
  // A work list of one rule: its records, the first record that composes each name, and how
  // many leading records have had their folders marked.
  struct RuleList {
    const std::vector<Listed>* records = nullptr;
    std::string names;  // every composed name, one after the other
    std::unordered_map<std::string_view, std::size_t> firstByName;
    std::size_t foldersMarked = 0;
  };
  const std::vector<std::size_t>& RulesFor(std::string_view first);
  const std::vector<Listed>& WorkFile(const std::string& file, std::size_t rule);
  RuleList& ListOf(std::size_t rule);
  void MarkListedFolders(std::size_t rule, RuleList& list, std::size_t end);
  void DeclareFromIndexFile(TStrcFileFolderTbl& entry);
  void DeclareCompanion(const TStrcFileFolderTbl& entry);
  bool MarkFolder(const std::string& name);
  void MarkFile(const std::string& name);

  Engine& engine_;
  shared::Edition registerEdition_;
  shared::Edition boringEdition_;
  std::string indexFile_;  // the management file of the medium's kind
  std::map<std::string, std::vector<Listed>> read_;
  std::map<std::size_t, RuleList> lists_;
  // The rows of one table of the tree by name, without a copy of any: each name's first row,
  // and from every row the next of the same name. The table keeps its rows while the pass runs.
  struct NameIndex {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> first;
    std::vector<std::size_t> next;
    explicit NameIndex(const std::vector<TStrcFileFolderTbl>& rows);
    // Sets Umu on every row named name; whether there was one.
    bool Mark(std::vector<TStrcFileFolderTbl>& rows, std::string_view name) const;
  };
  NameIndex folderEntries_;
  NameIndex fileEntries_;
  std::vector<std::string> dataSheetFolders_;
  // The rules that apply, by the first folder of the entries they can declare.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> rulesByFolder_;
};

// Marks the boring DTDs the staging found present.
void DeclareBoringDtds(MediaTree& tree, const BoringDtdTable& dtds);
// Marks the page files directly in each data-sheet folder.
void DeclareDataSheetPages(MediaTree& tree, const std::vector<std::string>& dataSheetFolders);
// "GR0001.JPG", "SH0001…", "SK01…", "SS01…", "SR01…", "SJ01…": a page of a data sheet.
bool IsDataSheetPageName(const std::string& rest);

}  // namespace varnel::engine
