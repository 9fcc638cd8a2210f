#pragma once
// A staged plan check: the common stage with PLAN\PLAN.XML beside its shipped DTD and
// its edition recorded. The plug-ins are called through tools/plugin-call on the program
// folder, so they read the rule tables and DTD list shipped there, as in a real run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "platform/cp932.h"
#include "folders_under_test.h"

namespace varnel::construction::testing {

using varnel::frame::testing::CallResult;
using varnel::frame::testing::Join;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

// A PLAN.XML: declaration, DOCTYPE and document element around the body lines.
struct PlanXml {
  std::string dtdVersion = "04";
  std::string encoding = "Shift_JIS";  // empty: no encoding in the declaration
  bool doctype = true;
  std::string dtdName;                 // default "PLAN<version>.DTD"
  std::vector<std::string> body;

  std::string Text() const {
    std::string t = "<?xml version=\"1.0\"" + (encoding.empty() ? "" : " encoding=\"" + encoding + "\"") + "?>\r\n";
    if (doctype) t += "<!DOCTYPE plandata SYSTEM \"" + (dtdName.empty() ? "PLAN" + dtdVersion + ".DTD" : dtdName) + "\">\r\n";
    t += "<plandata DTD_version=\"" + dtdVersion + "\">\r\n";
    for (const auto& line : body) t += line + "\r\n";
    return t + "</plandata>\r\n";
  }
};

// Lines of one 施工計画書情報, one オリジナルファイル情報 per file name.
inline std::vector<std::string> PlanGroup(const std::string& serial, const std::string& title,
                                          const std::vector<std::string>& files) {
  std::vector<std::string> lines = {"<施工計画書情報>", "<シリアル番号>" + serial + "</シリアル番号>",
                                    "<施工計画書名称>" + title + "</施工計画書名称>"};
  for (const auto& f : files) {
    lines.insert(lines.end(), {"<オリジナルファイル情報>", "<施工計画書オリジナルファイル名>" + f + "</施工計画書オリジナルファイル名>",
                               "<施工計画書オリジナルファイル作成ソフトバージョン情報>文書作成ソフト</施工計画書オリジナルファイル作成ソフトバージョン情報>",
                               "<オリジナルファイル内容>施工計画書</オリジナルファイル内容>", "</オリジナルファイル情報>"});
  }
  lines.push_back("</施工計画書情報>");
  return lines;
}

class PlanStage : public varnel::frame::testing::PluginStage {
 public:
  // edition: the edition recorded for PLAN\PLAN.XML; dtdVersion: the DTD staged beside it.
  PlanStage(std::string edition, std::string dtdVersion)
      : PluginStage("plan"), edition_(std::move(edition)), dtd_(std::move(dtdVersion)) {
    std::filesystem::create_directories(work() / "CD" / "PLAN");
    std::filesystem::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / ("PLAN" + dtd_ + ".DTD"),
                               work() / "CD" / "PLAN" / ("PLAN" + dtd_ + ".DTD"));
    WriteVersionKanri({{"PLAN\\PLAN.XML", edition_}});
  }

  // The staged XML, stored as CP932 unless raw.
  void StagePlan(const PlanXml& xml) { WriteBytes(PlanPath(), platform::Utf8ToCp932(xml.Text())); }
  void StagePlanRaw(const std::string& bytes) { WriteBytes(PlanPath(), bytes); }
  std::filesystem::path PlanPath() const { return work() / "CD" / "PLAN" / "PLAN.XML"; }
  // The staged INDEX_C.XML with its guideline (only its raw text is read).
  void StageIndexGuideline(const std::string& guideline) {
    WriteBytes(work() / "CD" / "INDEX_C.XML",
               platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata>\r\n<適用要領基準>" +
                                     guideline + "</適用要領基準>\r\n</constdata>\r\n"));
  }

  CallResult Parse(const std::string& plugin, int mediaNo = 1, int limit = 9999, int count = 0) {
    return CallPlugin(plugin, "MSXMLParsingPlan",
                      {"--xml", "PLAN\\PLAN.XML", "--media", std::to_string(mediaNo), "--limit", std::to_string(limit),
                       "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& plugin, const std::string& list, int mediaCount, int count = 0) {
    return CallPlugin(plugin, "FileExistsCheckPlan",
                      {"--list1", list, "--media-count", std::to_string(mediaCount), "--limit", "9999", "--count",
                       std::to_string(count)});
  }

  std::vector<frame::OrgFileRecord> Records(const char* file) const {
    auto records = frame::ReadRecordFile<frame::OrgFileRecord>(work() / file);
    return records ? *records : std::vector<frame::OrgFileRecord>{};
  }

 private:
  std::string edition_;
  std::string dtd_;
};

}  // namespace varnel::construction::testing
