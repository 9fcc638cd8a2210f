#pragma once
// What a check run asks of files again and again, kept from its first asking to the run's
// end: the program folder's DTDs and table, which nothing writes while a run lasts (between
// runs they may be replaced), and the records of the work folder's edition file, which the
// run writes itself and forgets on every write. Outside a check run (CheckRun::Run), as for
// a step called on its own, every question goes to the files.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/declared_elements.h"
#include "engine/kanri_list.h"
#include "shared/record_layouts.h"

namespace varnel::engine {

struct RunMemo {
  bool active = false;
  // The program folder's files as looked up below a root of it, without regard to case.
  std::map<std::pair<std::filesystem::path, std::string>, std::optional<std::filesystem::path>> programFiles;
  // The elements each program DTD declares.
  std::map<std::filesystem::path, std::shared_ptr<const DeclaredElements>> declaredElements;
  // DtdLib/<name> as looked up, the DtdLib folder they were looked up in (none when it is
  // no real folder), and the real path of the program's folders they and the probes lie in.
  std::map<std::string, std::optional<std::filesystem::path>, std::less<>> programDtds;
  std::optional<std::optional<std::filesystem::path>> programDtdFolder;
  std::map<std::filesystem::path, std::filesystem::path> programFolderTargets;
  // Whether each DTD looked at names no other file.
  std::map<std::filesystem::path, bool> dtdsStandingAlone;
  // XMLKanriList.CSV's rows (null when it could not be read), once asked for.
  std::optional<std::shared_ptr<const std::vector<KanriListRow>>> kanriList;
  // The edition records of versionFile, once read.
  std::filesystem::path versionFile;
  std::optional<std::vector<shared::VersionKanriRecord>> versionRecords;
  // The probes proved valid against a DTD, each by its name, its bytes and the DTD's bytes:
  // the same bytes prove the same again (a later medium's DTD most of all).
  std::set<std::string, std::less<>> provenDtds;

  // For the life of the scope the memo serves the check run in hand; an inner scope changes
  // nothing.
  class Scope {
   public:
    explicit Scope(RunMemo& memo) : memo_(memo), outer_(!memo.active) {
      if (!outer_) return;
      memo_.Clear();
      memo_.active = true;
    }
    ~Scope() {
      if (!outer_) return;
      memo_.Clear();
      memo_.active = false;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RunMemo& memo_;
    const bool outer_;
  };

  void Clear() {
    programFiles.clear();
    declaredElements.clear();
    programDtds.clear();
    programDtdFolder.reset();
    programFolderTargets.clear();
    dtdsStandingAlone.clear();
    kanriList.reset();
    versionFile.clear();
    versionRecords.reset();
    provenDtds.clear();
  }
};

}  // namespace varnel::engine
