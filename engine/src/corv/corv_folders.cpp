// Counters, document tests and the empty-folder record of the CORV and BIM/CIM folders.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/corv_bimcim.h"
#include "engine/engine.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/upper_case.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

// Entry names are UTF-8. Going through u8string makes the path convert them from UTF-8; a plain
// std::string would be read in the platform's narrow encoding.
fs::path Child(const fs::path& folder, const std::string& utf8Name) {
  return folder / fs::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// Accepts "01" to "99". The length is tested first, so the two indexed reads stay inside the view.
bool IsSerial(std::u16string_view s) {
  return s.size() == 2 && s[0] >= u'0' && s[0] <= u'9' && s[1] >= u'0' && s[1] <= u'9' && s != u"00";
}

bool AreDigits(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A PDF directly in the folder whose name (UTF-16 units, ".PDF" in any case) has the
// prefix as written, the length, and passes the test of the rest.
template <class Test>
bool HasDocumentPdf(const fs::path& folder, std::u16string_view prefix, std::size_t length, Test rest) {
  // The length must equal the prefix, the tested rest and the four units of the extension
  // together. The exact length test comes first, so the cuts below stay inside the name and the
  // rest has a fixed size: "CIMPLA00_" is 9 units and 15 - 9 - 4 leaves 2 for the serial.
  for (const platform::DirEntry& entry : platform::ListDirectory(folder)) {
    if (entry.isDirectory) continue;
    const std::u16string name = platform::Utf8ToUtf16(entry.name);
    if (name.size() != length || !name.starts_with(prefix)) continue;
    const std::string extension = platform::Utf16ToUtf8(std::u16string_view(name).substr(length - 4));
    if (!platform::EqualsAsciiNoCase(extension, ".PDF")) continue;
    if (rest(std::u16string_view(name).substr(prefix.size(), length - 4 - prefix.size()))) return true;
  }
  return false;
}

// Gives nothing for an absent name, a symbolic link, a plain file or a failed status query. The
// link is tested on its own because is_directory follows links.
std::optional<fs::path> SubFolder(const fs::path& folder, std::string_view name) {
  auto found = platform::FindPathNoCase(folder, name);
  std::error_code ec;
  if (!found || fs::is_symlink(*found, ec) || !fs::is_directory(*found, ec)) return std::nullopt;
  return found;
}

}  // namespace

bool HasCimPlanPdf(const fs::path& d) { return HasDocumentPdf(d, u"CIMPLA00_", 15, IsSerial); }

bool HasCimReportPdf(const fs::path& d) { return HasDocumentPdf(d, u"CIMREP_", 13, IsSerial); }

bool HasBimCimPlanPdf(const fs::path& d) {
  // The rest is 18 - 9 - 4 = 5 units, so the fixed positions exist. "BIMCIMPLA03_01.PDF" passes
  // with "03", "_" and "01"; the first pair may be "00", the serial may not.
  return HasDocumentPdf(d, u"BIMCIMPLA", 18, [](std::u16string_view rest) {
    return AreDigits(rest.substr(0, 2)) && rest[2] == u'_' && IsSerial(rest.substr(3, 2));
  });
}

bool HasBimCimReportPdf(const fs::path& d) { return HasDocumentPdf(d, u"BIMCIMREP_", 16, IsSerial); }

int CountFolderEntries(const fs::path& folder) { return static_cast<int>(platform::ListDirectory(folder).size()); }

int CountFolderFiles(const fs::path& folder) {
  const auto entries = platform::ListDirectory(folder);
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.isDirectory; }));
}

int CountSubfolders(const fs::path& folder) { return CountFolderEntries(folder) - CountFolderFiles(folder); }

int CountFilesDeep(const fs::path& folder) { return platform::CountFilesBelow(folder); }

int CountFilesOutsideDocument(const fs::path& folder) {
  const auto document = SubFolder(folder, "DOCUMENT");
  // With 10 files counted deep, 4 of them under DOCUMENT and 1 directly in the folder, the result
  // is 5. An absent DOCUMENT takes nothing off.
  return CountFilesDeep(folder) - (document ? CountFilesDeep(*document) : 0) - CountFolderFiles(folder);
}

// Returns true when no file lies at any depth below the folder. A missing folder counts as empty
// too and still gets its row.
bool MarkEmptyFolders(Engine& engine, const fs::path& mediaRoot, const std::string& rel,
                      std::vector<TCorvCimEmptyFolderList>& rows) {
  // Depth first: the folders below are recorded before the folder itself.
  const std::function<bool(const std::optional<fs::path>&, const std::string&)> visit =
      [&](const std::optional<fs::path>& folder, const std::string& folderRel) {
        bool empty = true;
        if (folder) {
          for (const platform::DirEntry& entry : platform::ListDirectory(*folder)) {
            engine.Ui().KeepResponsive();
            if (entry.isDirectory) {
              // The recursive call runs whatever the value of empty is, so the subfolders after a
              // first file still get their rows.
              if (!visit(Child(*folder, entry.name), folderRel + entry.name + "\\")) empty = false;
            } else {
              empty = false;
            }
          }
        }
        // Rows are matched without regard to ASCII case, and Flg is only raised here, never
        // cleared. A second pass over the same rows therefore keeps an earlier finding that the
        // folder holds files.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TCorvCimEmptyFolderList& r) {
          return platform::EqualsAsciiNoCase(r.Path, folderRel);
        });
        if (row == rows.end()) rows.push_back({folderRel, !empty});
        else if (!empty) row->Flg = true;
        return empty;
      };
  std::string top = rel;
  // Removes one trailing backslash for the lookup and puts it back below, so "A" and "A\" both
  // give the row path "A\".
  if (!top.empty() && top.back() == '\\') top.pop_back();
  return visit(SubFolder(mediaRoot, top), top + "\\");
}

}  // namespace varnel::engine
