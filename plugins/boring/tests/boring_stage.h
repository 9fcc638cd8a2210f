#pragma once
// A staged boring check: the common stage with the boring XMLs under CD\BORING\, each
// beside a DTD of its name that declares every element it uses, their editions
// recorded, and the plug-ins called through tools/plugin-call as in a real run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../frame/tests/plugin_stage.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "shared/result_store.h"
#include "program_folder_copy.h"
#include "folders_under_test.h"

namespace varnel::boring::testing {

using varnel::frame::testing::CallResult;
using varnel::frame::testing::Join;
using varnel::frame::testing::ReadBytes;
using varnel::frame::testing::WriteBytes;

// <name>value</name>
inline std::string E(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}
inline std::vector<std::string> Group(const std::string& name, const std::vector<std::string>& inner) {
  return Join({{"<" + name + ">"}, inner, {"</" + name + ">"}});
}

// A document: declaration, DOCTYPE naming its DTD, the document element around the body.
struct Doc {
  std::string root;
  std::string dtd;         // "BRG0200.DTD"
  std::string dtdVersion;  // "2.00"
  std::vector<std::string> body;
  std::string encoding = "Shift_JIS";

  std::string Text() const {
    std::string t = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n";
    t += "<!DOCTYPE " + root + " SYSTEM \"" + dtd + "\">\r\n";
    t += "<" + root + " DTD_version=\"" + dtdVersion + "\">\r\n";
    for (const auto& line : body) t += line + "\r\n";
    return t + "</" + root + ">\r\n";
  }
  // Every element the document uses may hold anything.
  std::string LooseDtd() const {
    std::set<std::string> names = {root};
    // The name after each "<" that opens an element (not "</", "<!" or "<?").
    const std::string_view notInName = "/!?> \t\r\n\f\v";
    for (const auto& line : body) {
      for (std::size_t at = line.find('<'); at != std::string::npos;) {
        std::size_t end = at + 1;
        while (end < line.size() && notInName.find(line[end]) == std::string_view::npos) ++end;
        if (end > at + 1) names.insert(line.substr(at + 1, end - at - 1));
        at = line.find('<', end);
      }
    }
    std::string t = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
    for (const auto& n : names) t += "<!ELEMENT " + n + " ANY>\r\n";
    return t + "<!ATTLIST " + root + " DTD_version CDATA #IMPLIED>\r\n";
  }
};

// The management documents of one edition, as the shipped DTDs name them.
struct EditionDocs {
  std::string edition;
  std::string boringDtd, boringVersion;
};
inline EditionDocs DocsOf(const std::string& edition) {
  return edition == "H2810" ? EditionDocs{"H2810", "BRG0200.DTD", "2.00"} : EditionDocs{"H2012", "BRG0150.DTD", "1.50"};
}
inline std::string PluginOf(const std::string& edition) { return edition == "H2810" ? "OrtaB" : "OrtaA"; }

class BoringStage : public varnel::frame::testing::PluginStage {
 public:
  // edition: recorded for BORING.XML and its three sub-documents.
  explicit BoringStage(std::string edition = "H2810") : PluginStage("boring"), edition_(std::move(edition)) {
    Record({{"BORING\\BORING.XML", edition_},
            {"BORING\\TEST\\GRNDTST.XML", edition_},
            {"BORING\\PIC\\COREPIC.XML", edition_},
            {"BORING\\OTHRS\\OTHRFLS.XML", edition_}});
  }
  const std::string& edition() const { return edition_; }
  std::string plugin() const { return PluginOf(edition_); }

  void Record(std::vector<std::pair<std::string, std::string>> entries) {
    recorded_ = std::move(entries);
    WriteVersionKanri(recorded_);
  }

  // The document under CD\ at its relative path, beside its loose DTD.
  void Stage(const std::string& xmlPath, const Doc& doc) {
    const auto file = platform::JoinWindowsPath(work() / "CD", xmlPath);
    WriteBytes(file, platform::Utf8ToCp932(doc.Text()));
    WriteBytes(file.parent_path() / doc.dtd, platform::Utf8ToCp932(doc.LooseDtd()));
  }

  // BORING.XML of the stage's edition with the body under its document element.
  void StageBoring(const std::vector<std::string>& body, std::string encoding = "Shift_JIS") {
    const EditionDocs d = DocsOf(edition_);
    Stage("BORING\\BORING.XML", {"BORING", d.boringDtd, d.boringVersion, body, std::move(encoding)});
  }
  void StageGrndtst(const std::vector<std::string>& body) {
    Stage("BORING\\TEST\\GRNDTST.XML", {"GROUNDTEST", "GRND0300.DTD", "3.00", body});
  }
  void StageCorepic(const std::vector<std::string>& body) {
    Stage("BORING\\PIC\\COREPIC.XML", {"COREPICTURE", "CPIC0110.DTD", "1.10", body});
  }
  void StageOthrfls(const std::vector<std::string>& body) {
    Stage("BORING\\OTHRS\\OTHRFLS.XML", {"OTHERFILES", "OTHR0110.DTD", "1.10", body});
  }

  // From here on the plug-ins run from a program folder of the stage's own, beside copies
  // of the shipped CheckFile and DtdLib that the test may change.
  void UseOwnProgramFolder() {
    namespace fs = std::filesystem;
    program_ = root() / "program";
    const fs::path data = varnel::DataFolderUnderTest();
    fs::create_directories(program_);
    for (const char* folder : {"CheckFile", "DtdLib"})
      fs::copy(data / folder, program_ / folder, fs::copy_options::recursive);
    varnel::CopyToolInto("plugin-call", program_);
    for (const std::string& file : {PluginOf("H2810") + ".so", PluginOf("H2012") + ".so"})
      varnel::CopyFromProgramFolder(file, program_);
  }
  std::filesystem::path CheckFile() const { return program_ / "CheckFile"; }
  std::filesystem::path DtdLib() const { return program_ / "DtdLib"; }
  // A table of the own CheckFile folder: CP932, CR LF.
  void WriteCheckFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    WriteBytes(CheckFile() / name, platform::Utf8ToCp932(text));
  }

  CallResult Parse(const std::string& exportName, const std::string& xmlPath, const std::string& kind = "C",
                   int mediaNo = 1, int limit = 9999, int count = 0) {
    return Invoke(exportName, {"--xml", xmlPath, "--kind", kind, "--media", std::to_string(mediaNo), "--limit",
                               std::to_string(limit), "--count", std::to_string(count)});
  }
  CallResult Exists(const std::string& exportName, const std::vector<std::string>& lists, int mediaCount) {
    std::vector<std::string> args = {"--media-count", std::to_string(mediaCount), "--limit", "9999", "--count", "0"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
      args.push_back("--list" + std::to_string(i + 1));
      args.push_back(lists[i]);
    }
    return Invoke(exportName, args);
  }
  CallResult Call(const std::string& exportName, const std::vector<std::string>& args) { return Invoke(exportName, args); }

 private:
  CallResult Invoke(const std::string& exportName, const std::vector<std::string>& options) {
    if (program_.empty()) return CallPlugin(plugin(), exportName, options);
    std::vector<std::string> args = {plugin(), exportName};
    args.insert(args.end(), options.begin(), options.end());
    return Run(program_ / "plugin-call", args);
  }

  std::string edition_;
  std::filesystem::path program_;  // empty: the build's program folder
  std::vector<std::pair<std::string, std::string>> recorded_;
};

// The findings of the store as (IDX, NAME, DATA, ERR).
struct Finding {
  double idx;
  std::string name;
  std::string data;
  int err;
  bool operator==(const Finding&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Finding& f) {
  return os << "{" << f.idx << "," << f.name << "," << f.data << "," << f.err << "}";
}
inline std::vector<Finding> Findings(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<Finding> out;
  for (const auto& r : rows) out.push_back({r.idx, r.name, r.data, r.err});
  return out;
}
// (DATA, ERR) of the rows whose code is at least from (100: the element-specific codes).
struct Code {
  std::string data;
  int err;
  bool operator==(const Code&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Code& c) { return os << "{" << c.data << "," << c.err << "}"; }
inline std::vector<Code> Codes(const std::vector<shared::ErrDataRow>& rows, int from = 0) {
  std::vector<Code> out;
  for (const auto& r : rows)
    if (r.err >= from) out.push_back({r.data, r.err});
  return out;
}

}  // namespace varnel::boring::testing
