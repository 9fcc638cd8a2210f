#pragma once
// A staged plan check: a private temporary folder with its work folder, the staged
// PLAN\PLAN.XML beside its shipped DTD, the edition records and an empty result store.
// The plug-ins are called through tools/plugin-call in the program folder, so they read
// the rule tables and DTD list shipped there, as in a real run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/org_records.h"
#include "frame/record_file.h"
#include "platform/cp932.h"
#include "platform/process.h"
#include "shared/result_store.h"

namespace varnel::construction::testing {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// Lines of one 施工計画書情報 (title omitted when empty and omitTitle).
inline std::vector<std::string> PlanGroup(const std::string& serial, const std::string& title,
                                          const std::vector<std::string>& files) {
  std::vector<std::string> lines = {"<施工計画書情報>", "<シリアル番号>" + serial + "</シリアル番号>",
                                    "<施工計画書名称>" + title + "</施工計画書名称>"};
  for (const auto& f : files) {
    lines.push_back("<施工計画書オリジナルファイル情報>");
    lines.push_back("<施工計画書オリジナルファイル名>" + f + "</施工計画書オリジナルファイル名>");
    lines.push_back("</施工計画書オリジナルファイル情報>");
  }
  lines.push_back("</施工計画書情報>");
  return lines;
}

inline std::vector<std::string> BaseInfo() {
  return {"<基礎情報>", "<施工計画書フォルダ名>PLAN</施工計画書フォルダ名>",
          "<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名>", "</基礎情報>"};
}

struct CallResult {
  int exitCode = -1;
  int result = -99;
  std::string status;
  int limit = -1;
  int count = -1;
  std::string errors;  // message boxes of the plug-in (stderr)
};

class PlanStage {
 public:
  // edition: the edition recorded for PLAN\PLAN.XML; dtdVersion: the DTD staged beside it.
  PlanStage(std::string edition, std::string dtdVersion) : edition_(std::move(edition)), dtd_(std::move(dtdVersion)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel_plan_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    work_ = root_ / "TMP_C_CHK";
    std::filesystem::create_directories(work_ / "CD" / "PLAN");
    std::filesystem::copy_file(std::filesystem::path(VARNEL_SOURCE_DIR) / "data" / "DtdLib" / ("PLAN" + dtd_ + ".DTD"),
                               work_ / "CD" / "PLAN" / ("PLAN" + dtd_ + ".DTD"));
    WriteVersionKanri({{"PLAN\\PLAN.XML", edition_}});
    EXPECT_TRUE(shared::CreateEmptyStore(Store()));
  }
  ~PlanStage() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PlanStage(const PlanStage&) = delete;
  PlanStage& operator=(const PlanStage&) = delete;

  const std::filesystem::path& work() const { return work_; }
  std::filesystem::path Store() const { return work_ / "ERRDATA.cds"; }

  void WriteVersionKanri(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string bytes;
    for (const auto& [path, edition] : entries) {
      std::string record(44, '\0');
      record.replace(4, path.size(), path);
      record.replace(36, edition.size(), edition);
      bytes += record;
    }
    WriteBytes(work_ / "VersionKanri.BIN", bytes);
  }

  // The staged XML, stored as CP932 unless raw.
  void StagePlan(const PlanXml& xml) { WriteBytes(PlanPath(), platform::Utf8ToCp932(xml.Text())); }
  void StagePlanRaw(const std::string& bytes) { WriteBytes(PlanPath(), bytes); }
  std::filesystem::path PlanPath() const { return work_ / "CD" / "PLAN" / "PLAN.XML"; }
  // The staged INDEX_C.XML with its guideline (only its raw text is read).
  void StageIndexGuideline(const std::string& guideline) {
    WriteBytes(work_ / "CD" / "INDEX_C.XML",
               platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata>\r\n<適用要領基準>" +
                                     guideline + "</適用要領基準>\r\n</constdata>\r\n"));
  }

  CallResult Parse(const std::string& plugin, int mediaNo = 1, int limit = 9999, int count = 0) {
    return Run(plugin, "MSXMLParsingPlan",
               {"--xml", "PLAN\\PLAN.XML", "--media", std::to_string(mediaNo), "--limit", std::to_string(limit),
                "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& plugin, const std::string& list, int mediaCount, int count = 0) {
    return Run(plugin, "FileExistsCheckPlan",
               {"--list1", list, "--media-count", std::to_string(mediaCount), "--limit", "9999", "--count",
                std::to_string(count)});
  }

  std::vector<shared::ErrDataRow> Rows() const {
    auto rows = shared::ReadAllRows(Store());
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }
  std::vector<frame::OrgFileRecord> Records(const char* file) const {
    auto records = frame::ReadRecordFile<frame::OrgFileRecord>(work_ / file);
    return records ? *records : std::vector<frame::OrgFileRecord>{};
  }

 private:
  // plugin-call with its output in files: arguments go as positional parameters, never
  // through the shell's parser.
  CallResult Run(const std::string& plugin, const std::string& exportName, std::vector<std::string> options) {
    const auto out = root_ / "call.out";
    const auto err = root_ / "call.err";
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >'" + out.string() + "' 2>'" + err.string() + "'",
                                     std::string(VARNEL_BIN_DIR) + "/plugin-call", plugin, exportName};
    args.insert(args.end(), options.begin(), options.end());
    setenv("VARNEL_TEMP", root_.c_str(), 1);
    const platform::ProcessResult p = platform::RunProcess("/bin/sh", args);
    unsetenv("VARNEL_TEMP");
    CallResult r;
    r.exitCode = p.started ? p.exitCode : -1;
    r.errors = ReadBytes(err);
    std::istringstream lines(ReadBytes(out));
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "return") r.result = std::stoi(value);
      else if (key == "status") r.status = value;
      else if (key == "limit") r.limit = std::stoi(value);
      else if (key == "count") r.count = std::stoi(value);
    }
    return r;
  }

  std::string edition_;
  std::string dtd_;
  std::filesystem::path root_;
  std::filesystem::path work_;
};

}  // namespace varnel::construction::testing
