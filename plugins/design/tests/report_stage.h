#pragma once
// A staged report check: a private temporary folder with its work folder, the staged
// REPORT\REPORT.XML beside its shipped DTD, the edition records, an optional staged
// INDEX_D.XML for the guideline and an empty result store. The plug-ins are called
// through tools/plugin-call and the work files read back through tools/workfile-dump,
// both in the program folder, as in a real run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/process.h"
#include "shared/result_store.h"

namespace varnel::design::testing {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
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

struct CallResult {
  int exitCode = -1;
  int result = -99;
  std::string status;
  int limit = -1;
  int count = -1;
  std::string output;
  std::string errors;  // message boxes of the plug-in (stderr)
};

class ReportStage {
 public:
  // edition: the edition recorded for REPORT\REPORT.XML; the DTD staged beside it is
  // REP04.DTD for H2005 and REP05.DTD for R0603.
  explicit ReportStage(std::string edition) : edition_(std::move(edition)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel_report_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    work_ = root_ / "TMP_C_CHK";
    std::filesystem::create_directories(work_ / "CD" / "REPORT");
    const std::string dtd = "REP" + DtdVersion() + ".DTD";
    std::filesystem::copy_file(std::filesystem::path(VARNEL_SOURCE_DIR) / "data" / "DtdLib" / dtd,
                               work_ / "CD" / "REPORT" / dtd);
    WriteVersionKanri({{"REPORT\\REPORT.XML", edition_}});
    EXPECT_TRUE(shared::CreateEmptyStore(Store()));
  }
  ~ReportStage() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ReportStage(const ReportStage&) = delete;
  ReportStage& operator=(const ReportStage&) = delete;

  std::string DtdVersion() const { return edition_ >= "R0603" ? "05" : "04"; }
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

  // The staged XML with the DTD version of the recorded edition, as CP932 unless raw.
  void StageReport(ReportXml xml) {
    xml.dtdVersion = DtdVersion();
    WriteBytes(ReportPath(), platform::Utf8ToCp932(xml.Text()));
  }
  void StageReportRaw(const std::string& bytes) { WriteBytes(ReportPath(), bytes); }
  std::filesystem::path ReportPath() const { return work_ / "CD" / "REPORT" / "REPORT.XML"; }
  // The staged INDEX_D.XML with its guideline (only its raw text is read).
  void StageIndexGuideline(const std::string& guideline) {
    WriteBytes(work_ / "CD" / "INDEX_D.XML",
               platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<gyomudata>\r\n<基礎情報>\r\n"
                                     "<適用要領基準>" + guideline + "</適用要領基準>\r\n</基礎情報>\r\n</gyomudata>\r\n"));
  }

  CallResult Parse(const std::string& plugin, int mediaNo = 1, int count = 0) {
    return Run("plugin-call", {plugin, "MSXMLParsingReport", "--xml", "REPORT\\REPORT.XML", "--media",
                               std::to_string(mediaNo), "--limit", "9999", "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& plugin, const std::string& reportList, const std::string& orgList,
                    int mediaCount, int count = 0) {
    return Run("plugin-call", {plugin, "FileExistsCheckRep", "--list1", reportList, "--list2", orgList,
                               "--media-count", std::to_string(mediaCount), "--limit", "9999", "--count",
                               std::to_string(count)});
  }

  // Any tool of the program folder.
  CallResult RunTool(const std::string& tool, const std::vector<std::string>& args) { return Run(tool, args); }

  std::vector<shared::ErrDataRow> Rows() const {
    auto rows = shared::ReadAllRows(Store());
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }

  // The records of a work file as tools/workfile-dump shows them: one map of field
  // name to text per record; empty when the tool fails.
  std::vector<std::map<std::string, std::string>> Dump(const std::string& layout, const std::string& file) {
    const CallResult r = Run("workfile-dump", {layout, (work_ / file).string()});
    std::vector<std::map<std::string, std::string>> records;
    if (r.exitCode != 0) return records;
    std::istringstream lines(r.output);
    std::vector<std::string> header;
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells;  // an empty last field stays a cell
      for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
      }
      if (header.empty()) {
        header = cells;
        continue;
      }
      std::map<std::string, std::string> record;
      for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i) record[header[i]] = cells[i];
      records.push_back(record);
    }
    return records;
  }

 private:
  // A tool of the program folder with its output in files: arguments go as positional
  // parameters, never through the shell's parser.
  CallResult Run(const std::string& tool, const std::vector<std::string>& options) {
    const auto out = root_ / "call.out";
    const auto err = root_ / "call.err";
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >'" + out.string() + "' 2>'" + err.string() + "'",
                                     std::string(VARNEL_BIN_DIR) + "/" + tool};
    args.insert(args.end(), options.begin(), options.end());
    setenv("VARNEL_TEMP", root_.c_str(), 1);
    const platform::ProcessResult p = platform::RunProcess("/bin/sh", args);
    unsetenv("VARNEL_TEMP");
    CallResult r;
    r.exitCode = p.started ? p.exitCode : -1;
    r.output = ReadBytes(out);
    r.errors = ReadBytes(err);
    std::istringstream lines(r.output);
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
  std::filesystem::path root_;
  std::filesystem::path work_;
};

}  // namespace varnel::design::testing
