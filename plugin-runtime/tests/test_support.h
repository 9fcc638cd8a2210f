#pragma once
// Fixtures of the runtime tests: a private temporary folder (VARNEL_TEMP) with its work
// folder, CP932 files, VersionKanri.BIN records, the progress window and message boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/atoms.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/windows.h"

namespace varnel::runtime::testing {

// mkdtemp writes the chosen name over the six X's in place, so it needs the writable string. On
// failure the test is marked failed and an empty path comes back.
inline std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel_rt_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// UTF-8 source text stored as CP932.
inline void WriteCp932(const std::filesystem::path& file, std::string_view utf8) {
  WriteBytes(file, platform::Utf8ToCp932(utf8));
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 44-byte records: 4 unused bytes, path[32], edition[8].
inline void WriteVersionKanri(const std::filesystem::path& workFolder,
                              const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string bytes;
  for (const auto& [path, edition] : entries) {
    // Starting from 44 zero bytes leaves the unused head and the tail of each field zero without
    // further work.
    std::string record(44, '\0');
    const std::string p = platform::Utf8ToCp932(path);
    // At most 31 of the 32 bytes are filled, so offset 35 stays a zero byte. The range replaced is
    // as long as the text put in, which keeps the record at 44 bytes.
    record.replace(4, std::min<std::size_t>(p.size(), 31), p.substr(0, 31));
    // The edition starts at 4 + 32 = 36: "H3103" fills offsets 36 to 40, and offset 43 stays zero
    // even for a text that is cut.
    record.replace(36, std::min<std::size_t>(edition.size(), 7), edition.substr(0, 7));
    bytes += record;
  }
  WriteBytes(workFolder / "VersionKanri.BIN", bytes);
}

// A temporary folder of its own (VARNEL_TEMP) with an empty work folder.
class TempEnv {
 public:
  TempEnv() : root_(MakeTempDir()) {
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    setenv("VARNEL_TEMP", root_.c_str(), 1);
    work_ = root_ / "TMP_C_CHK";
    std::filesystem::create_directories(work_);
  }
  ~TempEnv() {
    unsetenv("VARNEL_TEMP");
    // With an error code the removal does not throw; an exception leaving a destructor would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& work() const { return work_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
};

// Collects every message box; answers with the default.
class BoxRecorder {
 public:
  BoxRecorder() {
    // The hook keeps a pointer to this recorder, so it has to be taken out before the recorder is
    // gone.
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& r) {
      boxes.push_back(r);
      return r.defaultResult;
    });
  }
  ~BoxRecorder() { platform::SetMessageBoxHook({}); }
  std::vector<platform::MessageBoxRequest> boxes;
};

// The host's progress dialog: records each text; onText may answer (add the atom).
class ProgressWindow {
 public:
  explicit ProgressWindow(std::string className = "TDlgCopy")
      : window_(std::move(className), "処理状況", [this](const platform::CopyData& d) {
          ids.push_back(d.id);
          // The size is taken before the closing zero byte is dropped: "abc" sent with its zero
          // byte gives size 4 and a text of 3.
          sizes.push_back(d.size);
          std::string text(static_cast<const char*>(d.data), d.size);
          if (!text.empty() && text.back() == '\0') text.pop_back();
          texts.push_back(text);
          if (onText) onText(text);
          return std::intptr_t{1};
        }) {}
  std::vector<std::string> texts;
  std::vector<std::size_t> sizes;
  std::vector<std::uintptr_t> ids;
  std::function<void(const std::string&)> onText;
  void SetTextShowing(platform::TextShowing showing) { window_.SetTextShowing(showing); }

 private:
  // Declared last, so it is built after the lists its callback fills and destroyed before them.
  platform::MessageWindow window_;
};

// Deletes until the name is no longer found, since an atom added several times may need as many
// deletions.
inline void ClearStopAtom() {
  while (platform::Atom a = platform::FindAtom(platform::kStopAtomName)) platform::DeleteAtom(a);
}

}  // namespace varnel::runtime::testing
