#pragma once
// The walk over one list of documents that a checker plug-in left in the work folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shared/record_layouts.h"

namespace varnel::engine {

struct Engine;

namespace runs {

// Where a list file keeps what the walk reads: the medium the file was found on (FOUND,
// 0 when missing) and the listed name (zero-padded CP932 text).
struct ListLayout {
  std::string_view fileName;
  std::size_t recordSize;
  std::size_t foundOffset;
  std::size_t nameOffset;
  std::size_t nameSize;
};

// The layout of a list of Record (a record of the shared table), the listed name in member.
template <shared::WorkRecord Record>
constexpr ListLayout ListOf(std::string_view fileName, std::string Record::*member) {
  static_assert(shared::HasListHead<Record>());
  const shared::FieldPlace name = shared::FieldOf(member);
  return {fileName, shared::kRecordSize<Record>, shared::kListFoundOffset, name.offset, name.size};
}

inline constexpr const char* kChecking = "チェック中";

// Checks one listed file of the medium; throws when the file cannot be checked.
using CheckListedFile = std::function<void(const std::string& listedName, int recordCount)>;

// Walks the list for medium mediaNo: nothing when the list is absent or holds no file of
// that medium; otherwise resets the progress bar, asks for the medium when it is not in
// place, and checks every file of the medium. A file that fails adds "<listed name>の
// チェックに失敗しました。" to the file-structure list and the walk goes on. Returns false
// when the walk ended on CancelFlag.
bool WalkListFile(Engine& engine, const ListLayout& layout, bool& mediumPresent, int mediaNo,
                  const std::string& runText, const CheckListedFile& check);

// MediaRoot + folder + "\" + listed path, letter case as found on the medium (links
// resolved). Throws for a listed path that would leave the folder, and for anything but a
// regular file inside the medium.
std::filesystem::path MediaFilePath(const Engine& engine, const std::string& folder, const std::string& listed);

// Upper-cased extension of a listed path in Windows form (".P21").
std::string ListedExtension(const std::string& listed);
// The file-name part of a listed path.
std::string ListedFileName(const std::string& listed);

}  // namespace runs
}  // namespace varnel::engine
