#include "runtime/work_folder.h"

#include <stdexcept>
#include <system_error>

#include "platform/cp932.h"
#include "platform/splitters.h"
#include "platform/temp_folder.h"
#include "shared/folder_layout.h"

namespace varnel::runtime {

std::filesystem::path GetTempCheckFolder() {
  const std::filesystem::path folder = shared::work::FolderIn(platform::UserTempFolder());
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directory(folder, ec);
  return folder / "";
}

std::string ReadCodeListFile(const std::filesystem::path& checkFileFolder, std::string_view listName) {
  const std::filesystem::path file = checkFileFolder / ("DATA_" + std::string(listName) + ".CSV");
  auto text = platform::ReadCp932File(file.string());
  // A list without a code would refuse every value, as surely as a missing one.
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    throw std::runtime_error(platform::MissingDataFileText(file));
  }
  return *text;
}

std::string GetLocaleStr(std::string_view item) {
  // The Japanese system locale, as the plug-ins are run under it.
  if (item == "29") return "/";           // date separator
  if (item == "14") return ".";           // decimal separator
  if (item == "15") return ",";           // thousands separator
  if (item == "30") return ":";           // time separator
  if (item == "31") return "yyyy/MM/dd";  // short date
  return {};
}

void ForceDeleteFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove(file, ec);
}

}  // namespace varnel::runtime
