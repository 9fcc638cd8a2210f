#pragma once
// A staged survey check: the common stage with the survey XMLs in the staging copy beside
// their shipped DTDs and their editions recorded. The plug-ins are called through
// tools/plugin-call and the work files read back through tools/workfile-dump, both acting on
// the built program folder, as in a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "folders_under_test.h"

namespace varnel::survey::testing {

using varnel::frame::testing::CallResult;
using varnel::frame::testing::Join;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

// The plug-in of an edition and the DTD of SURVEY.XML it takes.
inline std::string SurveyDtdOf(const std::string& edition) {
  if (edition == "H2012") return "SURVEY03.DTD";
  return edition == "R0712" ? "SURVEY05.DTD" : "SURVEY04.DTD";
}

inline std::string Element(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// An XML: declaration, DOCTYPE and document element around the body lines.
inline std::string XmlText(const std::string& root, const std::string& dtd, const std::string& version,
                           const std::vector<std::string>& body, const std::string& encoding = "Shift_JIS") {
  std::string t = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n";
  t += "<!DOCTYPE " + root + " SYSTEM \"" + dtd + "\">\r\n";
  t += "<" + root + " DTD_version=\"" + version + "\">\r\n";
  for (const auto& line : body) t += line + "\r\n";
  return t + "</" + root + ">\r\n";
}

class SurveyStage : public varnel::frame::testing::PluginStage {
 public:
  SurveyStage() : PluginStage("survey") {}

  // XML path (Windows form) -> the staging copy.
  std::filesystem::path Staged(const std::string& xmlPath) const {
    return platform::JoinWindowsPath(work() / "CD", xmlPath);
  }
  // The XML (UTF-8 text, written as CP932) beside a copy of its shipped DTD.
  void Stage(const std::string& xmlPath, const std::string& dtd, const std::string& text) {
    const auto file = Staged(xmlPath);
    WriteBytes(file, platform::Utf8ToCp932(text));
    std::filesystem::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / dtd,
                               file.parent_path() / dtd, std::filesystem::copy_options::overwrite_existing);
  }
  void StageSurvey(const std::string& edition, const std::vector<std::string>& body) {
    const std::string dtd = SurveyDtdOf(edition);
    Stage("SURVEY\\SURVEY.XML", dtd, XmlText("surveydata", dtd, dtd.substr(6, 2), body));
  }
  void StageSubDocument(const std::string& xmlPath, const std::vector<std::string>& body) {
    Stage(xmlPath, "SURVSUB01.DTD", XmlText("surveysubdata", "SURVSUB01.DTD", "01", body));
  }
  void StageSurvDoc(const std::vector<std::string>& body) {
    Stage("SURVEY\\DOC\\SURV_DOC.XML", "SURVDOC01.DTD", XmlText("surveydocdata", "SURVDOC01.DTD", "01", body));
  }
  // Only the raw 適用要領基準 of SURVEY.XML, for the naming edition of the other files.
  void StageSurveyGuideline(const std::string& guideline) {
    WriteBytes(Staged("SURVEY\\SURVEY.XML"),
               platform::Utf8ToCp932("<surveydata>" + Element("適用要領基準", guideline) + "</surveydata>\r\n"));
  }
  // A work file of records given as bytes.
  void WriteWorkFile(const std::string& name, const std::vector<std::vector<std::uint8_t>>& records) {
    std::string bytes;
    for (const auto& r : records) bytes.append(r.begin(), r.end());
    WriteBytes(work() / name, bytes);
  }

  CallResult Parse(const std::string& plugin, const std::string& exportName, const std::string& xmlPath,
                   int mediaNo = 1) {
    return CallPlugin(plugin, exportName,
                      {"--xml", xmlPath, "--media", std::to_string(mediaNo), "--limit", "9999", "--count", "0"});
  }
  CallResult Exists(const std::string& plugin, const std::string& exportName, const std::string& xmlPath,
                    const std::string& surveyList, int mediaCount) {
    return CallPlugin(plugin, exportName,
                      {"--xml", xmlPath, "--list1", surveyList, "--media-count", std::to_string(mediaCount),
                       "--limit", "9999", "--count", "0"});
  }
  CallResult CrossCheck(const std::string& plugin) {
    return CallPlugin(plugin, "CrossCheckSurvey", {"--limit", "9999", "--count", "0"});
  }
};

// One finding as the tests compare it.
struct Finding {
  std::string fname;
  double idx;
  std::string name;
  std::string data;
  int err;
  bool operator==(const Finding&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Finding& f) {
  return os << "{" << f.fname << "," << f.idx << "," << f.name << "," << f.data << "," << f.err << "}";
}
inline std::vector<Finding> Findings(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<Finding> out;
  for (const auto& r : rows) out.push_back({r.fname, r.idx, r.name, r.data, r.err});
  return out;
}
// In the order of index, code, element and value (the store leaves ties in no fixed order).
inline std::vector<Finding> Sorted(std::vector<Finding> f) {
  std::sort(f.begin(), f.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.idx, a.err, a.name, a.data) < std::tie(b.idx, b.err, b.name, b.data);
  });
  return f;
}

}  // namespace varnel::survey::testing
