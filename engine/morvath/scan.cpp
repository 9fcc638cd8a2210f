#include "scan.h"

#include <algorithm>
#include <fstream>

#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "shared/folder_layout.h"

namespace varnel::morvath {

namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& windowsRel) {
  const auto slash = windowsRel.rfind('\\');
  return slash == std::string::npos ? std::string() : windowsRel.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

// A numbered series stands in the table as its file 0000 (BORING\DATA\BED0000.XML).
bool IsSeries(const std::string& xmlPath) { return platform::AsciiUpperCase(xmlPath).ends_with("0000.XML"); }

// The copy of one file as the scan reads it. It is kept only when it holds the whole file
// and takes the file's time; whatever else happens leaves no copy behind.
class ScanCopy {
 public:
  ScanCopy(const fs::path& copyFolder, const std::string& rel, const platform::MediumFile& file) : file_(file) {
    if (copyFolder.empty()) return;
    path_ = shared::scan::CopyPath(copyFolder, rel);
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::trunc);
  }
  ~ScanCopy() {
    if (path_.empty()) return;
    out_.close();
    std::error_code ec;
    if (!kept_) fs::remove(path_, ec);
  }
  ScanCopy(const ScanCopy&) = delete;
  ScanCopy& operator=(const ScanCopy&) = delete;

  platform::XmlBytesRead Sink() {
    if (!out_.is_open()) return {};
    return [this](std::string_view bytes) {
      out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      written_ += bytes.size();
    };
  }
  // After a scan that read the file to its end.
  void Keep() {
    if (!out_.is_open()) return;
    out_.close();
    std::error_code ec;
    if (out_.fail() || written_ != file_.size) return;
    const auto time = fs::last_write_time(file_.path, ec);
    if (!ec) fs::last_write_time(path_, time, ec);
    kept_ = !ec;
  }

 private:
  const platform::MediumFile& file_;
  fs::path path_;
  std::ofstream out_;
  std::uint64_t written_ = 0;
  bool kept_ = false;
};

void CheckXml(const fs::path& medium, const fs::path& file, const std::string& rel, bool dtdBeside,
              const platform::XmlLimits& limits, const fs::path& copyFolder, std::vector<ScanFinding>& out) {
  platform::MediumFileReader reader(medium, file);
  if (!reader.IsOpen()) return;  // not a regular file of the medium: the engine reports it
  const platform::MediumFile found = platform::InspectMediumFile(medium, file);
  if (found.size > limits.maxFileBytes) {
    out.push_back({rel, platform::kXmlOverLimitText});
    return;
  }
  ScanCopy copy(copyFolder, rel, found);
  const platform::XmlStreamResult scanned = platform::StreamXmlFile(reader, file, limits, copy.Sink());
  if (scanned.wellFormed) copy.Keep();
  if (scanned.overLimit) {
    out.push_back({rel, scanned.errorText});
    return;
  }
  if (!scanned.wellFormed) {
    out.push_back({rel, "XMLの構文が正しくありません。" + scanned.errorText});
    return;
  }
  if (!dtdBeside || scanned.systemId.empty()) return;  // no external DTD declared
  const std::string& system = scanned.systemId;
  std::string windowsRel = system;
  std::replace(windowsRel.begin(), windowsRel.end(), '/', '\\');
  const bool inFolder = windowsRel.find(':') == std::string::npos && !windowsRel.starts_with("\\") &&
                        windowsRel.find("..") == std::string::npos;
  // Whatever lies there under the name (a link out of the medium, say) is the engine's to tell.
  if (!inFolder || !platform::FindPathNoCase(medium, Join(FolderOf(rel), windowsRel))) {
    out.push_back({rel, "DTD(" + system + ")が存在しません。"});
  }
}

// The kinds whose management file lies in the medium's root.
std::vector<std::string> KindsOf(const fs::path& medium) {
  std::vector<std::string> kinds;
  for (const char* kind : {"C", "D"}) {
    if (platform::FindMediumFile(medium, std::string("INDEX_") + kind + ".XML").ok()) kinds.emplace_back(kind);
  }
  return kinds;
}

// The files of the medium to examine, each once, in the table's order: relative path, and
// whether its DTD must lie beside it.
std::vector<std::pair<std::string, bool>> FilesToExamine(const fs::path& medium,
                                                         const std::vector<engine::KanriListRow>& table) {
  const std::vector<std::string> kinds = KindsOf(medium);
  std::vector<std::pair<std::string, bool>> files;
  const auto add = [&](const std::string& rel, bool dtdBeside) {
    const auto known = [&](const auto& f) { return platform::AsciiUpperCase(f.first) == platform::AsciiUpperCase(rel); };
    if (std::none_of(files.begin(), files.end(), known)) files.emplace_back(rel, dtdBeside);
  };
  for (const engine::KanriListRow& row : table) {
    if (std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end() || row.xmlPath.empty()) continue;
    if (!IsSeries(row.xmlPath)) {
      const platform::MediumFile found = platform::FindMediumFile(medium, row.xmlPath);
      if (found.ok()) add(row.xmlPath, true);
      continue;
    }
    const std::string folder = FolderOf(row.xmlPath);
    const auto folderPath = platform::FindPathNoCase(medium, folder);
    if (!folderPath) continue;
    for (const auto& entry : platform::ListDirectory(*folderPath, platform::DirFields::TypesOnly)) {
      if (entry.isDirectory || entry.isSymlink || !entry.isRegular) continue;
      const std::string rel = Join(folder, entry.name);
      if (engine::NormaliseKanriPath(platform::AsciiUpperCase(rel)) == row.xmlPath &&
          platform::AsciiUpperCase(entry.name).ends_with(".XML")) {
        add(rel, false);
      }
    }
  }
  return files;
}

}  // namespace

std::vector<ScanFinding> ScanMedium(const fs::path& medium, const std::vector<engine::KanriListRow>& table,
                                    const platform::XmlLimits& limits, const fs::path& copyFolder) {
  platform::InitXml();
  std::vector<ScanFinding> out;
  for (const auto& [rel, dtdBeside] : FilesToExamine(medium, table)) {
    const auto file = platform::FindPathNoCase(medium, rel);
    if (file) CheckXml(medium, *file, rel, dtdBeside, limits, copyFolder, out);
  }
  return out;
}

std::string LogText(const std::vector<ScanFinding>& findings) {
  if (findings.empty()) return "1\r\n";
  std::string text = "0\r\n";
  for (const auto& f : findings) text += f.file + "\t" + f.reason + "\r\n";
  return text;
}

}  // namespace varnel::morvath
