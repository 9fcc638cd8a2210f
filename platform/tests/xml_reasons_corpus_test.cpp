// Every reason the parsers give for the documents the project holds is the table's: the
// samples' XML files as they are and made faulty in the common ways, and the fuzz corpora of
// the XML parsers, each parsed with its DTD and streamed. An error code without a row
// shows its English text with the code, which fails here naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/medium_file.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "platform/xml_reasons.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

const fs::path kSource(VARNEL_SOURCE_DIR);

bool IsXml(const fs::path& file) { return AsciiUpperCase(file.extension().string()) == ".XML"; }

std::vector<fs::path> FilesBelow(const fs::path& folder, bool xmlOnly) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && (!xmlOnly || IsXml(entry.path()))) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The common faults of a management file, made in its bytes: its root element's start tag
// and end tag found as the first and last of their kind.
std::vector<std::pair<std::string, std::string>> Faulty(const std::string& bytes) {
  std::size_t open = 0;
  while ((open = bytes.find('<', open)) != std::string::npos && open + 1 < bytes.size() &&
         (bytes[open + 1] == '?' || bytes[open + 1] == '!')) {
    ++open;
  }
  if (open == std::string::npos) return {};
  const std::size_t openEnd = bytes.find('>', open);
  const std::size_t nameEnd = bytes.find_first_of(" \t\r\n/>", open + 1);
  if (openEnd == std::string::npos || nameEnd == std::string::npos) return {};
  const std::string name = bytes.substr(open + 1, nameEnd - open - 1);
  const std::size_t close = bytes.rfind("</" + name);
  if (close == std::string::npos || close < openEnd) return {};
  const auto insert = [&](std::size_t at, const std::string& what) { return bytes.substr(0, at) + what + bytes.substr(at); };
  std::vector<std::pair<std::string, std::string>> faults = {
      {"undeclared element", insert(openEnd + 1, "<未定義1/>")},
      {"undeclared attribute", insert(nameEnd, " 未定義属性=\"1\"")},
      {"no content", bytes.substr(0, openEnd + 1) + bytes.substr(close)},
      {"text after the root", bytes + "余分"},
      {"root not closed", bytes.substr(0, close)},
      {"byte of no character", insert(openEnd + 1, "\x80<")},
  };
  const std::size_t system = bytes.find("SYSTEM \"");
  if (system != std::string::npos && system < open) {
    const std::size_t end = bytes.find('"', system + 8);
    faults.push_back({"DTD not there", bytes.substr(0, system + 8) + "NONE.DTD" + bytes.substr(end)});
  }
  return faults;
}

class ReasonsOfTheCorpus : public ::testing::Test {
 protected:
  // Parsed with the DTDs below roots, and streamed; every text either gives is kept.
  void Read(const fs::path& file, const std::string& label, std::vector<fs::path> roots) {
    XmlParseOptions options;
    options.allowedEntityRoots = std::move(roots);
    Keep(label, ParseXmlFile(file, options).errorText);
    MediumFileReader reader(file.parent_path(), file);
    Keep(label, StreamXmlFile(reader, file).errorText);
    ++read_;
  }
  void Keep(const std::string& label, const std::string& text) {
    if (text.find("(libxml2 ") != std::string::npos) untold_.insert(label + ": " + text);
  }
  std::set<std::string> untold_;
  std::size_t read_ = 0;
};

TEST_F(ReasonsOfTheCorpus, EveryCodeTheyRaiseHasARow) {
  ASSERT_NE(XmlReasons(), nullptr);
  ScratchDir dir;
  // The shipped DTDs and the test data's beside every copied document.
  for (const fs::path& folder : {fs::path(VARNEL_BIN_DIR) / "DtdLib", kSource / "plugin-runtime" / "tests" / "data"}) {
    for (const fs::path& dtd : FilesBelow(folder, false)) {
      if (AsciiUpperCase(dtd.extension().string()) == ".DTD") fs::copy_file(dtd, dir / dtd.filename().string(), fs::copy_options::skip_existing);
    }
  }
  const fs::path copy = dir / "DOCUMENT.XML";
  for (const fs::path& file : FilesBelow(kSource / "samples", true)) {
    const std::string label = file.lexically_relative(kSource).string();
    Read(file, label, {file.parent_path()});
    // The faulty copies lie in a folder of their own, with the DTDs beside the original.
    const fs::path beside = dir / "beside";
    fs::remove_all(beside);
    fs::create_directories(beside);
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.is_regular_file() && AsciiUpperCase(entry.path().extension().string()) == ".DTD") {
        fs::copy_file(entry.path(), beside / entry.path().filename());
      }
    }
    for (const auto& [fault, bytes] : Faulty(testing::ReadBytes(file))) {
      testing::WriteBytes(beside / file.filename(), bytes);
      Read(beside / file.filename(), label + " (" + fault + ")", {beside});
    }
  }
  for (const char* corpus : {"xml_stream", "xml_walk", "viewer_display", "raw_scan"}) {
    for (const fs::path& file : FilesBelow(kSource / "fuzz" / "corpus" / corpus, false)) {
      fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
      Read(copy, file.lexically_relative(kSource).string(), {dir.path()});
    }
  }
  EXPECT_GT(read_, 100u);
  for (const std::string& text : untold_) ADD_FAILURE() << "no row of CheckFile\\XmlParserMsg.CSV for " << text;
}

}  // namespace
}  // namespace varnel::platform
