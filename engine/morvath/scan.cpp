#include "scan.h"

#include <libxml/tree.h>

#include "platform/paths.h"
#include "platform/upper_case.h"
#include "platform/xml.h"

namespace varnel::morvath {

namespace {

bool IsXmlFile(const std::string& name) {
  const std::string upper = platform::AsciiUpperCase(name);
  return upper.size() > 4 && upper.ends_with(".XML");
}

void CheckXml(const std::filesystem::path& file, const std::string& rel, std::vector<ScanFinding>& out) {
  platform::XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  const auto parsed = platform::ParseXmlFile(file, options);
  if (!parsed.wellFormed || !parsed.document) {
    out.push_back({rel, "XMLの構文が正しくありません。" + parsed.errorText});
    return;
  }
  const xmlDtd* dtd = parsed.document.get()->intSubset;
  if (!dtd || !dtd->SystemID) return;  // no external DTD declared
  const std::string system = reinterpret_cast<const char*>(dtd->SystemID);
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

void Walk(const std::filesystem::path& folder, const std::string& relFolder, std::vector<ScanFinding>& out) {
  for (const auto& entry : platform::ListDirectory(folder)) {
    if (entry.isSymlink) continue;
    const std::string rel = relFolder.empty() ? entry.name : relFolder + "\\" + entry.name;
    if (entry.isDirectory) {
      Walk(folder / entry.name, rel, out);
    } else if (IsXmlFile(entry.name)) {
      CheckXml(folder / entry.name, rel, out);
    }
  }
}

}  // namespace

std::vector<ScanFinding> ScanMedium(const std::filesystem::path& medium) {
  platform::InitXml();
  std::vector<ScanFinding> out;
  Walk(medium, "", out);
  return out;
}

std::string LogText(const std::vector<ScanFinding>& findings) {
  if (findings.empty()) return "1\r\n";
  std::string text = "0\r\n";
  for (const auto& f : findings) text += f.file + "\t" + f.reason + "\r\n";
  return text;
}

}  // namespace varnel::morvath
