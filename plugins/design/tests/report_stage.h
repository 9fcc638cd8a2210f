#pragma once
// A staged report check: the common stage with REPORT\REPORT.XML beside its shipped DTD,
// its edition recorded and an optional staged INDEX_D.XML for the guideline. The
// plug-ins are called through tools/plugin-call and the work files read back through
// tools/workfile-dump, both acting on the built program folder, as in a real run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "platform/cp932.h"
#include "shared/edition.h"
#include "folders_under_test.h"

namespace varnel::design::testing {

using varnel::frame::testing::CallResult;
using varnel::frame::testing::Join;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

// One original file of a report; software omitted when empty.
struct Original {
  std::string name;
  std::string software;
};

// One 報告書ファイル情報: its element, title, subtitle, file name, and per original its
// element, name and (when given) software.
inline std::vector<std::string> ReportGroup(const std::string& title, const std::string& subtitle,
                                            const std::string& file, const std::vector<Original>& originals = {}) {
  std::vector<std::string> lines = {"<報告書ファイル情報>", "<報告書名>" + title + "</報告書名>",
                                    "<報告書副題>" + subtitle + "</報告書副題>",
                                    "<報告書ファイル名>" + file + "</報告書ファイル名>"};
  for (const auto& o : originals) {
    lines.push_back("<報告書オリジナルファイル情報>");
    lines.push_back("<報告書オリジナルファイル名>" + o.name + "</報告書オリジナルファイル名>");
    if (!o.software.empty())
      lines.push_back("<報告書オリジナルファイル作成ソフトウェア名>" + o.software +
                      "</報告書オリジナルファイル作成ソフトウェア名>");
    lines.push_back("</報告書オリジナルファイル情報>");
  }
  lines.push_back("</報告書ファイル情報>");
  return lines;
}

// A REPORT.XML: declaration, DOCTYPE and document element around the body lines.
struct ReportXml {
  std::string dtdVersion = "04";
  std::string encoding = "Shift_JIS";
  std::vector<std::string> body;

  std::string Text() const {
    std::string t = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n";
    t += "<!DOCTYPE reportdata SYSTEM \"REP" + dtdVersion + ".DTD\">\r\n";
    t += "<reportdata DTD_version=\"" + dtdVersion + "\">\r\n";
    for (const auto& line : body) t += line + "\r\n";
    return t + "</reportdata>\r\n";
  }
};

class ReportStage : public varnel::frame::testing::PluginStage {
 public:
  // edition: the edition recorded for REPORT\REPORT.XML; the DTD staged beside it is
  // REP04.DTD for H2005 and REP05.DTD for R0603.
  explicit ReportStage(std::string edition) : PluginStage("report"), edition_(std::move(edition)) {
    std::filesystem::create_directories(work() / "CD" / "REPORT");
    const std::string dtd = "REP" + DtdVersion() + ".DTD";
    std::filesystem::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / dtd,
                               work() / "CD" / "REPORT" / dtd);
    WriteVersionKanri({{"REPORT\\REPORT.XML", edition_}});
  }

  std::string DtdVersion() const { return shared::EditionFrom(edition_, "R0603") ? "05" : "04"; }

  // The staged XML with the DTD version of the recorded edition, as CP932 unless raw.
  void StageReport(ReportXml xml) {
    xml.dtdVersion = DtdVersion();
    WriteBytes(ReportPath(), platform::Utf8ToCp932(xml.Text()));
  }
  void StageReportRaw(const std::string& bytes) { WriteBytes(ReportPath(), bytes); }
  std::filesystem::path ReportPath() const { return work() / "CD" / "REPORT" / "REPORT.XML"; }
  // The staged INDEX_D.XML with its guideline (only its raw text is read).
  void StageIndexGuideline(const std::string& guideline) {
    WriteBytes(work() / "CD" / "INDEX_D.XML",
               platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<gyomudata>\r\n<基礎情報>\r\n"
                                     "<適用要領基準>" + guideline + "</適用要領基準>\r\n</基礎情報>\r\n</gyomudata>\r\n"));
  }

  CallResult Parse(const std::string& plugin, int mediaNo = 1, int count = 0) {
    return CallPlugin(plugin, "MSXMLParsingReport", {"--xml", "REPORT\\REPORT.XML", "--media", std::to_string(mediaNo),
                                                     "--limit", "9999", "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& plugin, const std::string& reportList, const std::string& orgList,
                    int mediaCount, int count = 0) {
    return CallPlugin(plugin, "FileExistsCheckRep",
                      {"--list1", reportList, "--list2", orgList, "--media-count", std::to_string(mediaCount),
                       "--limit", "9999", "--count", std::to_string(count)});
  }

 private:
  std::string edition_;
};

}  // namespace varnel::design::testing
