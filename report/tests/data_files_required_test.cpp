// Every data file shipped in the program folder is required by the checks that read it:
// taken away, or emptied, a sample's batch run either fails with the file's name in its
// reason or gives exactly the untouched run's outcome. Which samples read a file is seen, not
// listed: the untouched runs are watched for the files they open, so a data file added later
// is covered without a word here. The shards run side by side, each on its own copy.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_run.h"
#include "platform/ini_file.h"
#include "sample_outcome.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

constexpr int kShards = 8;

// The data files a run may do without, with why (paths relative to the program folder).
const std::map<std::string, std::string>& MayBeAbsent() {
  static const std::map<std::string, std::string> files = {
      // Settings, not rules: a missing file or key takes its default, as the settings dialog
      // writes only what it saves; the report's overview shows what was checked.
      {"Kankyo.ini", "settings with their defaults"},
      // A test code's own DTD: without it a sheet is checked against the DTD of its code that
      // lies beside it on the medium, with a notice saying so, as for every other test code.
      {"DtdLib/A1202_03.DTD", "a test code's DTD, replaced by the medium's with a notice"},
      {"DtdLib/A1202_04.DTD", "a test code's DTD, replaced by the medium's with a notice"},
  };
  return files;
}

fs::path SamplesFolder() { return fs::path(VARNEL_SOURCE_DIR) / "samples"; }

std::string Generic(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// The data files of a program folder: every regular file that is no program or plug-in.
std::vector<std::string> DataFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const fs::perms perms = fs::status(entry.path()).permissions();
    if ((perms & fs::perms::owner_exec) != fs::perms::none) continue;
    if (entry.path().extension() == ".so" || entry.path().extension() == ".dll") continue;
    files.push_back(Generic(entry.path().lexically_relative(folder)));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The files opened below a folder while the watch is kept, by every process.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& folder) : folder_(folder), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    Add(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_directory() && !entry.is_symlink()) Add(entry.path());
    }
  }
  ~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Ok() const { return fd_ >= 0 && !folders_.empty(); }

  // What was opened since the last call, relative to the folder.
  std::set<std::string> Drain() {
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && (event->mask & IN_ISDIR) == 0 && folders_.contains(event->wd)) {
          opened.insert(Generic((folders_[event->wd] / event->name).lexically_relative(folder_)));
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opened;
  }

 private:
  void Add(const fs::path& folder) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
    if (wd >= 0) folders_[wd] = folder;
  }

  fs::path folder_;
  int fd_;
  std::map<int, fs::path> folders_;
};

struct Sample {
  std::string name;
  testing::SampleOutcome expected;
};

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (const auto& entry : fs::directory_iterator(SamplesFolder())) {
    if (!fs::is_regular_file(entry.path() / "expected.tsv")) continue;
    samples.push_back({entry.path().filename().string(), testing::ReadSampleOutcome(entry.path() / "expected.tsv")});
  }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
  return samples;
}

// What a run gives: its exit code, its reason and its report after the date line.
struct Outcome {
  int exit = -1;
  std::string reason;
  std::string report;
  bool operator==(const Outcome&) const = default;
};

class DataFilesRequiredTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("varnel-data-files-" + std::to_string(GetParam()));
    fs::remove_all(root_);
    program_ = testing::ProgramFolderWith(root_, {});
  }
  void TearDown() override { fs::remove_all(root_); }

  // The sample's run over the program folder as it is now, its settings applied to the
  // folder's Kankyo.ini for the run.
  Outcome Run(const Sample& sample) {
    const fs::path ini = program_ / "Kankyo.ini";
    const auto original = platform::ReadFileBytes(ini.string());
    for (const std::string& setting : sample.expected.kankyo) {
      const auto colon = setting.find(':');
      const auto equals = setting.find('=', colon);
      platform::WriteIniString(ini, setting.substr(0, colon), setting.substr(colon + 1, equals - colon - 1),
                               setting.substr(equals + 1));
    }
    const auto run = testing::RunBatch("data-files-" + std::to_string(GetParam()),
                                       SamplesFolder() / sample.name / sample.expected.args, "result.csv",
                                       sample.expected.works, program_);
    if (!sample.expected.kankyo.empty() && original) std::ofstream(ini, std::ios::binary | std::ios::trunc) << *original;
    Outcome outcome;
    outcome.exit = run.process.exitCode;
    outcome.reason = run.reason.value_or("");
    outcome.report = run.ReportAfterDateLine();
    fs::remove_all(run.root);
    return outcome;
  }

  fs::path root_, program_;
};

TEST_P(DataFilesRequiredTest, EachFileTakenAwayOrEmptiedFailsByNameOrChangesNothing) {
  const std::vector<Sample> samples = Samples();
  ASSERT_FALSE(samples.empty());
  const std::vector<std::string> files = DataFiles(program_);
  ASSERT_TRUE(std::find(files.begin(), files.end(), "CheckFile/XMLKanriList.CSV") != files.end());
  for (const auto& [file, why] : MayBeAbsent()) {
    EXPECT_TRUE(std::find(files.begin(), files.end(), file) != files.end()) << "not shipped any more: " << file;
  }

  // The untouched runs, and the files each of them opens.
  std::vector<Outcome> untouched;
  std::map<std::string, std::vector<std::size_t>> readers;
  {
    OpenWatch watch(program_);
    ASSERT_TRUE(watch.Ok()) << "inotify: " << errno;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      watch.Drain();
      untouched.push_back(Run(samples[i]));
      for (const std::string& opened : watch.Drain()) readers[opened].push_back(i);
    }
  }

  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f];
    if (static_cast<int>(f % kShards) != GetParam() || MayBeAbsent().contains(file)) continue;
    const auto it = readers.find(file);
    if (it == readers.end()) continue;  // no sample reads it
    const fs::path path = program_ / fs::path(std::u8string(file.begin(), file.end()));
    const fs::path kept = root_ / "kept";
    fs::rename(path, kept);
    const std::string name = fs::path(std::u8string(file.begin(), file.end())).filename().string();
    for (const bool empty : {false, true}) {
      if (empty) std::ofstream(path, std::ios::binary).flush();
      for (const std::size_t i : it->second) {
        const Sample& sample = samples[i];
        // A sample with its own settings writes Kankyo.ini itself.
        if (file == "Kankyo.ini" && !sample.expected.kankyo.empty()) continue;
        const Outcome outcome = Run(sample);
        const bool failedByName = outcome.exit != 0 && outcome.reason.find(name) != std::string::npos;
        EXPECT_TRUE(failedByName || outcome == untouched[i])
            << file << (empty ? " emptied" : " taken away") << ", sample " << sample.name << ": exit " << outcome.exit
            << " (untouched " << untouched[i].exit << "), reason " << outcome.reason;
      }
    }
    fs::remove(path);
    fs::rename(kept, path);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, DataFilesRequiredTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace varnel::report
