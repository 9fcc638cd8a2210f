#pragma once
// A staged management-file check: a private program folder (plugin-call, the plug-in,
// a copy of the shipped CheckFile and Kankyo.ini, so a test may change the data), a
// work folder with the management file at its root beside its DTD, the edition records
// and an empty result store. Plug-ins are loaded for one call, as in a real run.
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
#include "runtime/idx_data.h"
#include "shared/result_store.h"

namespace varnel::indexfile::testing {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// CP932 lines, each ended by CR LF (the code lists' line form).
inline void WriteCp932Lines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  WriteBytes(file, platform::Utf8ToCp932(text));
}

// A management file: declaration, DOCTYPE and document element around the body.
struct IndexXml {
  std::string root = "constdata";
  std::string dtd = "INDE_C07.DTD";
  std::string encoding = "Shift_JIS";
  std::vector<std::string> body;

  std::string Text() const {
    const std::string version = dtd.substr(6, 2);
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<!DOCTYPE " + root + " SYSTEM \"" + dtd +
           "\">\r\n<" + root + " DTD_version=\"" + version + "\">\r\n" + Join() + "</" + root + ">\r\n";
  }
  std::string Join() const {
    std::string t;
    for (const auto& l : body) t += l + "\r\n";
    return t;
  }
  // The first <name>…</name> gets the value; false when the element is not there.
  bool Set(const std::string& name, const std::string& value, int occurrence = 1) {
    for (auto& line : body) {
      const std::string open = "<" + name + ">";
      if (line.rfind(open, 0) == 0 && --occurrence == 0) {
        line = open + value + "</" + name + ">";
        return true;
      }
    }
    return false;
  }
  // Removes every line from the first that starts with from up to and including the first
  // later one that starts with to.
  void Erase(const std::string& from, const std::string& to) {
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i].rfind(from, 0) != 0) continue;
      std::size_t j = i;
      while (j < body.size() && body[j].rfind(to, 0) != 0) ++j;
      body.erase(body.begin() + static_cast<long>(i), body.begin() + static_cast<long>(std::min(j + 1, body.size())));
      return;
    }
  }
  // Inserts lines before the first line that starts with before.
  void InsertBefore(const std::string& before, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i].rfind(before, 0) == 0) {
        body.insert(body.begin() + static_cast<long>(i), lines.begin(), lines.end());
        return;
      }
    }
    ADD_FAILURE() << "no line starts with " << before;
  }
};

struct CallResult {
  int exitCode = -1;
  std::string status;
  int limit = -1;
  int count = -1;
  std::string errors;
};

class IndexStage {
 public:
  IndexStage() {
    std::string pattern = (fs::temp_directory_path() / "varnel_index_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    program_ = root_ / "program";
    work_ = root_ / "TMP_C_CHK";
    fs::create_directories(work_);
    fs::create_directories(program_);
    const fs::path data = fs::path(VARNEL_SOURCE_DIR) / "data";
    fs::copy(data / "CheckFile", program_ / "CheckFile", fs::copy_options::recursive);
    fs::copy_file(data / "Kankyo.ini", program_ / "Kankyo.ini");
    fs::copy_file(fs::path(VARNEL_BIN_DIR) / "plugin-call", program_ / "plugin-call");
    EXPECT_TRUE(shared::CreateEmptyStore(Store()));
  }
  ~IndexStage() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  IndexStage(const IndexStage&) = delete;
  IndexStage& operator=(const IndexStage&) = delete;

  const fs::path& work() const { return work_; }
  fs::path CheckFile() const { return program_ / "CheckFile"; }
  fs::path Store() const { return work_ / "ERRDATA.cds"; }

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
  // The management file at the work folder's root as CP932, with its DTD beside it.
  void Stage(const std::string& file, const IndexXml& xml) {
    WriteBytes(work_ / file, platform::Utf8ToCp932(xml.Text()));
    std::error_code ec;
    fs::copy_file(fs::path(VARNEL_SOURCE_DIR) / "data" / "DtdLib" / xml.dtd, work_ / xml.dtd,
                  fs::copy_options::overwrite_existing, ec);
  }
  void WriteKankyo(const std::string& text) { WriteBytes(program_ / "Kankyo.ini", text); }
  void WriteKresta(const std::string& bytes) { WriteBytes(work_ / "Kresta.BIN", bytes); }
  void RemoveCheckFile(const std::string& name) { fs::remove(CheckFile() / name); }
  void WriteCheckFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteCp932Lines(CheckFile() / name, lines);
  }

  CallResult Parse(const std::string& plugin, const std::string& exportName, const std::string& xml, int mediaNo = 1,
                   int limit = 9999, int count = 0) {
    std::error_code ec;
    fs::copy_file(fs::path(VARNEL_BIN_DIR) / (plugin + ".so"), program_ / (plugin + ".so"),
                  fs::copy_options::skip_existing, ec);
    const auto out = root_ / "call.out";
    const auto err = root_ / "call.err";
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >'" + out.string() + "' 2>'" + err.string() + "'",
                                     (program_ / "plugin-call").string(), plugin, exportName, "--xml", xml,
                                     "--media", std::to_string(mediaNo), "--limit", std::to_string(limit),
                                     "--count", std::to_string(count)};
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
      if (key == "status") r.status = value;
      else if (key == "limit") r.limit = std::stoi(value);
      else if (key == "count") r.count = std::stoi(value);
    }
    return r;
  }

  std::vector<shared::ErrDataRow> Rows() const {
    auto rows = shared::ReadAllRows(Store());
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }
  std::vector<runtime::IdxDataEntry> IdxData(std::string_view file) const {
    return runtime::ReadIdxData(work_ / std::string(file));
  }

 private:
  fs::path root_, program_, work_;
};

// Finding as the tests compare it.
struct Finding {
  std::string name;
  int err = 0;
  bool operator==(const Finding&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Finding& f) { return os << "{" << f.name << "," << f.err << "}"; }
inline std::vector<Finding> Findings(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<Finding> out;
  for (const auto& r : rows) out.push_back({r.name, r.err});
  return out;
}

}  // namespace varnel::indexfile::testing
