#pragma once
// A staged check of one folder XML (MEET, OTHRS, REGISTER, OPENREP): the common stage with
// the XML beside its shipped DTD in the staging copy, its edition recorded, and what the
// checkers read of the management file: the raw INDEX_C.XML or INDEX_D.XML of the staging
// copy and the records of MasterIdxData.BIN. The plug-ins are called through plugin-call.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "plugin_stage.h"
#include "platform/cp932.h"
#include "shared/record_layouts.h"
#include "folders_under_test.h"

namespace varnel::frame::testing {

// A finding as the tests compare it: everything but the file and the offending characters.
struct Finding {
  int mno;
  int idx;
  std::string name;
  int err;
  std::string data;
  int kind = 0;
  int len = 0;
  int fixLen = 0;
  bool operator==(const Finding&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Finding& f) {
  return os << "{" << f.mno << "," << f.idx << "," << f.name << "," << f.err << "," << f.data << "," << f.kind << ","
            << f.len << "," << f.fixLen << "}";
}

class FolderXmlStage : public PluginStage {
 public:
  // xmlPath "OTHRS\OTHRS.XML"; dtd the file of DtdLib staged beside it.
  FolderXmlStage(std::string xmlPath, std::string dtd, std::string edition)
      : PluginStage("folder"), xml_(std::move(xmlPath)), dtd_(std::move(dtd)) {
    const auto folder = StagedFolder();
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / dtd_, folder / dtd_);
    WriteVersionKanri({{xml_, std::move(edition)}});
  }

  // The XML: declaration, DOCTYPE naming the staged DTD, the document element and the body.
  void StageXml(const std::string& root, const std::string& version, const std::vector<std::string>& body) {
    std::string t = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE " + root + " SYSTEM \"" + dtd_ + "\">\r\n";
    t += "<" + root + " DTD_version=\"" + version + "\">\r\n";
    for (const auto& line : body) t += line + "\r\n";
    WriteBytes(XmlPath(), platform::Utf8ToCp932(t + "</" + root + ">\r\n"));
  }
  // The staged management file (only its raw text is read): INDEX_C.XML or INDEX_D.XML.
  void StageIndex(const std::string& file, const std::vector<std::pair<std::string, std::string>>& elements) {
    std::string t = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<index>\r\n";
    for (const auto& [name, value] : elements) t += "<" + name + ">" + value + "</" + name + ">\r\n";
    WriteBytes(work() / "CD" / file, platform::Utf8ToCp932(t + "</index>\r\n"));
  }
  // MasterIdxData.BIN of the first medium's management file.
  void WriteMaster(const std::vector<std::pair<std::string, std::string>>& elements) {
    std::vector<shared::IdxDataRecord> records;
    for (const auto& [name, value] : elements) records.push_back({name, value});
    ASSERT_TRUE(shared::WriteRecordFile(work() / "MasterIdxData.BIN", records));
  }

  CallResult Parse(const std::string& plugin, const std::string& exportName, int mediaNo = 1) {
    return CallPlugin(plugin, exportName,
                      {"--xml", xml_, "--media", std::to_string(mediaNo), "--limit", "9999", "--count", "0"});
  }
  CallResult Exists(const std::string& plugin, const std::string& exportName, const std::string& list,
                    int mediaCount) {
    return CallPlugin(plugin, exportName,
                      {"--list1", list, "--media-count", std::to_string(mediaCount), "--limit", "9999", "--count", "0"});
  }

  std::vector<Finding> Findings() const {
    std::vector<Finding> out;
    for (const auto& r : Rows()) out.push_back({r.mno, static_cast<int>(r.idx), r.name, r.err, r.data, r.kind, r.len, r.fixLen});
    return out;
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const auto& r : Rows()) out.push_back(r.err);
    return out;
  }

  template <shared::WorkRecord Record>
  std::vector<Record> Records(std::string_view file) const {
    auto records = shared::ReadRecordFile<Record>(work() / file);
    return records ? *records : std::vector<Record>{};
  }

  std::filesystem::path XmlPath() const { return work() / "CD" / Windows(xml_); }

 private:
  static std::filesystem::path Windows(const std::string& rel) {
    std::filesystem::path p;
    std::size_t at = 0;
    for (std::size_t slash; (slash = rel.find('\\', at)) != std::string::npos; at = slash + 1) p /= rel.substr(at, slash - at);
    return p / rel.substr(at);
  }
  std::filesystem::path StagedFolder() const { return XmlPath().parent_path(); }

  std::string xml_;
  std::string dtd_;
};

}  // namespace varnel::frame::testing
