#pragma once
// A staged management-file check: the common stage with a private program folder
// (plugin-call, the plug-in, a copy of the shipped CheckFile and Kankyo.ini, so a test
// may change the data) and the management file at the work folder's root beside its
// DTD. Plug-ins are loaded for one call, as in a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "platform/cp932.h"
#include "runtime/idx_data.h"
#include "shared/result_store.h"
#include "program_folder_copy.h"
#include "folders_under_test.h"

namespace varnel::indexfile::testing {

namespace fs = std::filesystem;

using varnel::frame::testing::CallResult;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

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

class IndexStage : public varnel::frame::testing::PluginStage {
 public:
  IndexStage() : PluginStage("index"), program_(root() / "program") {
    fs::create_directories(program_);
    const fs::path data = varnel::DataFolderUnderTest();
    fs::copy(data / "CheckFile", program_ / "CheckFile", fs::copy_options::recursive);
    fs::copy_file(data / "Kankyo.ini", program_ / "Kankyo.ini");
    varnel::CopyToolInto("plugin-call", program_);
  }

  fs::path CheckFile() const { return program_ / "CheckFile"; }

  // The management file at the work folder's root as CP932, with its DTD beside it.
  void Stage(const std::string& file, const IndexXml& xml) {
    WriteBytes(work() / file, platform::Utf8ToCp932(xml.Text()));
    std::error_code ec;
    fs::copy_file(varnel::DataFolderUnderTest() / "DtdLib" / xml.dtd, work() / xml.dtd,
                  fs::copy_options::overwrite_existing, ec);
  }
  void WriteKankyo(const std::string& text) { WriteBytes(program_ / "Kankyo.ini", text); }
  void WriteKresta(const std::string& bytes) { WriteBytes(work() / "Kresta.BIN", bytes); }
  void RemoveCheckFile(const std::string& name) { fs::remove(CheckFile() / name); }
  void WriteCheckFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteCp932Lines(CheckFile() / name, lines);
  }

  // The plug-in goes beside the private plugin-call, so the call reads this program
  // folder's data.
  CallResult Parse(const std::string& plugin, const std::string& exportName, const std::string& xml, int mediaNo = 1,
                   int limit = 9999, int count = 0) {
    varnel::CopyFromProgramFolder(plugin + ".so", program_);
    return Run(program_ / "plugin-call", {plugin, exportName, "--xml", xml, "--media", std::to_string(mediaNo),
                                          "--limit", std::to_string(limit), "--count", std::to_string(count)});
  }

  std::vector<runtime::IdxDataEntry> IdxData(std::string_view file) const {
    return runtime::ReadIdxData(work() / std::string(file));
  }

 private:
  fs::path program_;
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
