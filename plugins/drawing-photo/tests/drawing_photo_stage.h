#pragma once
// Staged drawing and photo checks: the common stage with the management file beside its
// shipped DTD and its edition recorded. The plug-ins are called through tools/plugin-call
// in the program folder, so they read the rule tables, drawing-kind tables and DTD list
// shipped there, as in a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "frame/record_file.h"
#include "platform/cp932.h"
#include "shared/record_layouts.h"
#include "folders_under_test.h"

namespace varnel::drawing_photo::testing {

using varnel::frame::testing::CallResult;
using varnel::frame::testing::Join;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

using Lines = std::vector<std::string>;

// A management file: declaration, DOCTYPE and document element around the body lines.
inline std::string Document(const std::string& root, const std::string& dtd, const std::string& version,
                            const Lines& body, const std::string& encoding = "Shift_JIS") {
  std::string t = "<?xml version=\"1.0\"" + (encoding.empty() ? "" : " encoding=\"" + encoding + "\"") + "?>\r\n";
  t += "<!DOCTYPE " + root + " SYSTEM \"" + dtd + "\">\r\n";
  t += "<" + root + " DTD_version=\"" + version + "\">\r\n";
  for (const auto& line : body) t += line + "\r\n";
  return t + "</" + root + ">\r\n";
}

inline std::string Element(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// One finding as the tests compare them: IDX, NAME, ERR and DATA.
struct Finding {
  int idx;
  std::string name;
  int err;
  std::string data;
  bool operator==(const Finding& o) const {
    return std::tie(idx, name, err, data) == std::tie(o.idx, o.name, o.err, o.data);
  }
};
inline std::ostream& operator<<(std::ostream& out, const Finding& f) {
  return out << "{" << f.idx << ", " << f.name << ", " << f.err << ", \"" << f.data << "\"}";
}

class DrawingPhotoStage : public varnel::frame::testing::PluginStage {
 public:
  DrawingPhotoStage() : PluginStage("drawing_photo") {}

  // The XML at its staged place, its shipped DTD beside it, its edition recorded.
  void Stage(const std::string& xmlPath, const std::string& dtd, const std::string& text,
             const std::string& edition = "H2005") {
    const std::filesystem::path xml = Staged(xmlPath);
    std::filesystem::create_directories(xml.parent_path());
    std::filesystem::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / dtd,
                               xml.parent_path() / dtd, std::filesystem::copy_options::overwrite_existing);
    WriteBytes(xml, platform::Utf8ToCp932(text));
    WriteVersionKanri({{xmlPath, edition}});
  }
  std::filesystem::path Staged(const std::string& xmlPath) const {
    std::string native = xmlPath;
    std::replace(native.begin(), native.end(), '\\', '/');
    return work() / "CD" / native;
  }

  CallResult Parse(const std::string& plugin, const std::string& exportName, const std::string& xmlPath,
                   const std::string& extra = "", int mediaNo = 1, int limit = 9999, int count = 0) {
    return CallPlugin(plugin, exportName,
                      {"--xml", xmlPath, "--media", std::to_string(mediaNo), "--extra", extra, "--limit",
                       std::to_string(limit), "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& plugin, const std::string& exportName, const std::vector<std::string>& lists,
                    int mediaCount, int count = 0) {
    std::vector<std::string> options = {"--media-count", std::to_string(mediaCount), "--limit", "9999", "--count",
                                        std::to_string(count)};
    for (std::size_t i = 0; i < lists.size(); ++i) {
      options.push_back("--list" + std::to_string(i + 1));
      options.push_back(lists[i]);
    }
    return CallPlugin(plugin, exportName, options);
  }

  // In the store's order: medium, file, IDX, code.
  std::vector<Finding> Findings() const {
    std::vector<Finding> out;
    // The store keeps IDX as a double; its values are whole numbers.
    for (const auto& r : Rows()) out.push_back({static_cast<int>(r.idx), r.name, r.err, r.data});
    return out;
  }
  // The findings of one code.
  std::vector<Finding> Findings(int err) const {
    std::vector<Finding> out;
    for (const auto& f : Findings())
      if (f.err == err) out.push_back(f);
    return out;
  }

  template <class Record>
  std::vector<Record> Records(const std::string& file) const {
    auto records = frame::ReadRecordFile<Record>(work() / file);
    return records ? *records : std::vector<Record>{};
  }
};

}  // namespace varnel::drawing_photo::testing
