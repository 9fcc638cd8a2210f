#pragma once
// What every staged plug-in check shares: a private temporary folder with its work
// folder, the edition records, an empty result store, tools of the program folder run
// with their output caught in files, and the result rows and work files read back.
// The family stages add their own documents and export calls on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "shared/result_store.h"

namespace varnel::frame::testing {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One run of a tool; result, status, limit and count are the plug-in's key=value lines.
struct CallResult {
  int exitCode = -1;
  int result = -99;
  std::string status;
  int limit = -1;
  int count = -1;
  std::string output;
  std::string errors;  // message boxes of the plug-in (stderr)
};

class PluginStage {
 public:
  // family: a word in the temporary folder's name, so a left-over folder tells its test.
  explicit PluginStage(const std::string& family) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("varnel_" + family + "_XXXXXX")).string();
    root_ = mkdtemp(pattern.data());
    work_ = root_ / "TMP_C_CHK";
    std::filesystem::create_directories(work_);
    EXPECT_TRUE(shared::CreateEmptyStore(Store()));
  }
  ~PluginStage() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PluginStage(const PluginStage&) = delete;
  PluginStage& operator=(const PluginStage&) = delete;

  const std::filesystem::path& work() const { return work_; }
  std::filesystem::path Store() const { return work_ / "ERRDATA.cds"; }

  // VersionKanri.BIN: per file a 44-byte record, its path at 4 and its edition at 36.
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

  // Any developer tool, acting on the built program folder.
  CallResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
    return Run(std::filesystem::path(VARNEL_TOOLS_DIR) / tool, args);
  }

  std::vector<shared::ErrDataRow> Rows() const {
    auto rows = shared::ReadAllRows(Store());
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }

  // The records of a work file as tools/workfile-dump shows them: one map of field
  // name to text per record; empty when the tool fails.
  std::vector<std::map<std::string, std::string>> Dump(const std::string& layout, const std::string& file) {
    const CallResult r = RunTool("workfile-dump", {layout, (work_ / file).string()});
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

 protected:
  const std::filesystem::path& root() const { return root_; }

  // One export of a plug-in through plugin-call.
  CallResult CallPlugin(const std::string& plugin, const std::string& exportName,
                        const std::vector<std::string>& options) {
    std::vector<std::string> args = {plugin, exportName};
    args.insert(args.end(), options.begin(), options.end());
    return RunTool("plugin-call", args);
  }

  // A program with its output in files. The plug-ins keep their temporary files in the stage.
  CallResult Run(const std::filesystem::path& program, const std::vector<std::string>& options) {
    const auto out = root_ / "call.out";
    const auto err = root_ / "call.err";
    platform::ProcessOptions redirect;
    redirect.outputFile = out;
    redirect.errorFile = err;
    setenv("VARNEL_TEMP", root_.c_str(), 1);
    const platform::ProcessResult p = platform::RunProcess(program, options, redirect);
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

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
};

}  // namespace varnel::frame::testing
