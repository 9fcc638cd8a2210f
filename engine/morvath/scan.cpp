#include "scan.h"

#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "platform/xml.h"

namespace varnel::morvath {

namespace {

const std::string kTooLarge = "XMLファイルが大きすぎるか、要素の入れ子が深すぎるため読み込めません。";

bool IsXmlFile(const std::string& name) {
  return name.size() > 4 && platform::AsciiUpperCase(name.substr(name.size() - 4)) == ".XML";
}

void CheckXml(const std::filesystem::path& medium, const std::filesystem::path& file, const std::string& rel,
              std::vector<ScanFinding>& out) {
  platform::MediumFileReader reader(medium, file);
  if (!reader.IsOpen()) return;  // not a regular file of the medium: the engine reports it
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) > platform::kMaxXmlFileBytes) {
    out.push_back({rel, kTooLarge});
    return;
  }
  const platform::XmlStreamResult scanned = platform::StreamXmlFile(reader, file);
  if (scanned.overLimit) {
    out.push_back({rel, kTooLarge + scanned.errorText});
    return;
  }
  if (!scanned.wellFormed) {
    out.push_back({rel, "XMLの構文が正しくありません。" + scanned.errorText});
    return;
  }
  if (scanned.systemId.empty()) return;  // no external DTD declared
  const std::string& system = scanned.systemId;
  std::string windowsRel = system;
  for (char& c : windowsRel) {
    if (c == '/') c = '\\';
  }
  if (windowsRel.find(':') != std::string::npos || windowsRel.starts_with("\\") ||
      windowsRel.find("..") != std::string::npos ||
      !platform::FindPathNoCase(file.parent_path(), windowsRel)) {
    out.push_back({rel, "DTD(" + system + ")が存在しません。"});
  }
}

// Links, pipes and devices are passed over: the engine reports them with the medium's tree.
void Walk(const std::filesystem::path& medium, const std::filesystem::path& folder, const std::string& relFolder,
          std::vector<ScanFinding>& out) {
  for (const auto& entry : platform::ListDirectory(folder, platform::DirFields::TypesOnly)) {
    if (entry.isSymlink) continue;
    if (!entry.isDirectory && !(entry.isRegular && IsXmlFile(entry.name))) continue;
    const std::string rel = relFolder.empty() ? entry.name : relFolder + "\\" + entry.name;
    if (entry.isDirectory) {
      Walk(medium, folder / entry.name, rel, out);
    } else {
      CheckXml(medium, folder / entry.name, rel, out);
    }
  }
}

}  // namespace

std::vector<ScanFinding> ScanMedium(const std::filesystem::path& medium) {
  platform::InitXml();
  std::vector<ScanFinding> out;
  Walk(medium, medium, "", out);
  return out;
}

std::string LogText(const std::vector<ScanFinding>& findings) {
  if (findings.empty()) return "1\r\n";
  std::string text = "0\r\n";
  for (const auto& f : findings) text += f.file + "\t" + f.reason + "\r\n";
  return text;
}

}  // namespace varnel::morvath
