// Every data file shipped in the program folder is required by the checks that read it:
// taken away, emptied, or (a table) cut to its header, a sample's batch run either fails with
// the file's name in its reason or gives exactly the untouched run's outcome; a file only the
// PDF report reads fails the PDF job by name. Which runs read a file is seen, not listed: the
// untouched runs are watched for the files they open. A shipped file that no run reads is on
// the named list below with its reason, so a data file added later without a run that reads
// it fails the test. The shards run side by side, each on its own copy.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "platform/ini_file.h"
#include "sample_outcome.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

constexpr int kShards = 32;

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

// The shipped files that no batch run of the samples opens, by folder (ending in "/") or by
// name, with why. Each is a file the test cannot take away over a run that reads it: a file
// moves off the list when a sample set (or a run of this test) comes to read it.
struct Unread {
  const char* why;
  std::vector<std::string> files;
};
const std::vector<Unread>& NotReadByAnyRun() {
  static const std::vector<Unread> lists = {
      {"texts for their reader, read by no program",
       {"LICENSE", "README", "DtdLib/README", "fonts/IPA_Font_License.txt"}},
      {"the viewer's tables and style sheets: the viewer's tests read them, no batch job starts it", {"Quillmar/"}},
      {"the location map window's page, library and markers: the desktop program shows them, no batch job",
       {"map/leaflet/", "map/map.html", "map/map.css", "map/map.js", "map/map-logic.js", "map/images/boundary_in.png",
        "map/images/boundary_out.png"}},
      {"the registration table: read in registration mode, which the outside registration program starts",
       {"CheckFile/CHECK_REGIST.CSV"}},
      {"the test code's DTD of the older edition: no sample set holds a sheet of that edition",
       {"DtdLib/A1202_03.DTD"}},
      // The probe runs of the edition test (report_edition_tests) read most of them, but take
      // nothing away: a sample set of each edition would.
      {"of an edition no sample set declares: its probe, DTD, rule table, code lists and layer tables",
       {
      "CheckFile/CHECK_A1202_H2012.CSV", "CheckFile/CHECK_BEDH2012.CSV", "CheckFile/CHECK_BORINGH2012.CSV",
      "CheckFile/CHECK_COREPICH2012.CSV", "CheckFile/CHECK_DRAWINGR0712.CSV", "CheckFile/CHECK_GRAPH_H2012.CSV",
      "CheckFile/CHECK_GRNDTSTH2012.CSV", "CheckFile/CHECK_INDEX_CH2209.CSV", "CheckFile/CHECK_INDEX_CR0203.CSV",
      "CheckFile/CHECK_INDEX_CR0403.CSV", "CheckFile/CHECK_INDEX_CR0802.CSV", "CheckFile/CHECK_INDEX_DH2005.CSV",
      "CheckFile/CHECK_INDEX_DR0503.CSV", "CheckFile/CHECK_INDEX_DR0802.CSV", "CheckFile/CHECK_MEETH2005.CSV",
      "CheckFile/CHECK_MEETH2209.CSV", "CheckFile/CHECK_MEETH3103.CSV", "CheckFile/CHECK_OTHRFLSH2012.CSV",
      "CheckFile/CHECK_OTHRSH2005.CSV", "CheckFile/CHECK_OTHRSH3103.CSV", "CheckFile/CHECK_PHOTOH2005.CSV",
      "CheckFile/CHECK_PLANH3103.CSV", "CheckFile/CHECK_REGISTERH3103.CSV", "CheckFile/CHECK_REGISTER_CR0203.CSV",
      "CheckFile/CHECK_REGISTER_DR0203.CSV", "CheckFile/CHECK_REGISTER_DR0403.CSV",
      "CheckFile/CHECK_REPORTR0603.CSV", "CheckFile/CHECK_STBH2012.CSV", "CheckFile/CHECK_SURVEYH2012.CSV",
      "CheckFile/CHECK_SURVEYR0303.CSV", "CheckFile/CHECK_SURVEYR0712.CSV", "CheckFile/CHECK_SURVXXXH2012.CSV",
      "CheckFile/CHECK_SURVXXXR0303.CSV", "CheckFile/CHECK_SURVXXXR0712.CSV", "CheckFile/CHECK_SURV_DOCH2012.CSV",
      "CheckFile/CHECK_SURV_DOCR0303.CSV", "CheckFile/CHECK_SURV_DOCR0712.CSV", "CheckFile/CHECK_TITLE_H2012.CSV",
      "CheckFile/CORV_命名規則R0303.csv", "CheckFile/CORV_命名規則R0503.csv", "CheckFile/DATA_施工場所コードJISX0401.CSV",
      "CheckFile/DATA_施工場所コードTE40.CSV", "CheckFile/DATA_業務キーワードTE40.CSV", "CheckFile/DATA_業務分野コードTE40.CSV",
      "CheckFile/DATA_水系路線等コード1TE40.CSV", "CheckFile/DATA_水系路線等コード2TE40.CSV", "CheckFile/DATA_発注者コードCO50.CSV",
      "CheckFile/DATA_発注者コードTE40.CSV", "CheckFile/DATA_発注者コードTE50.CSV", "CheckFile/SurvFileFormatListH2012.csv",
      "CheckFile/SurvFileFormatListH2803.csv", "CheckFile/SurvFileFormatListH3003.csv",
      "CheckFile/SurvFileFormatListR0303.csv", "CheckFile/SurvFileFormatListR0712.csv", "CheckFile/レイヤH2005.csv",
      "CheckFile/レイヤR0712.csv", "CheckFile/図面種類R0712.csv", "CheckFile/地質時代区分コード.csv", "CheckFile/測量レイヤH2012.csv",
      "CheckFile/測量レイヤH2803.csv", "CheckFile/測量レイヤH3003.csv", "CheckFile/測量レイヤR0303.csv", "CheckFile/測量レイヤR0603.csv",
      "CheckFile/測量レイヤR0712.csv", "CheckFile/試験コード一覧H2012.CSV", "DtdLib/INDE_D09.DTD", "DtdLib/REGISTERD03.DTD",
      "DtdLib/REGISTERD04.DTD", "DtdLib/SURVEY05.DTD", "DtdLib/T_GRP_03.DTD", "DtdLib/T_IND_03.DTD", "XML/BEDXXXXH2012.XML",
      "XML/BORINGH1606.XML", "XML/BORINGH2012.XML", "XML/COREPICH1606.XML", "XML/COREPICH2012.XML",
      "XML/GRNDTSTH2012.XML", "XML/INDEX_CH2209.XML", "XML/INDEX_CR0203.XML", "XML/INDEX_CR0403.XML",
      "XML/INDEX_CR0802.XML", "XML/INDEX_DH2005.XML", "XML/INDEX_DR0503.XML", "XML/INDEX_DR0802.XML",
      "XML/MEETH2005.XML", "XML/MEETH3103.XML", "XML/OTHRFLSH2012.XML", "XML/OTHRSH2005.XML", "XML/OTHRSH3103.XML",
      "XML/PHOTOH2005.XML", "XML/PLANH3103.XML", "XML/REGISTERH3103.XML", "XML/REGISTER_CR0203.XML",
      "XML/REGISTER_DR0203.XML", "XML/REGISTER_DR0403.XML", "XML/REPORTR0603.XML", "XML/STBXXXXH2012.XML",
      "XML/STBXXXXH2810.XML", "XML/SURVEYH2012.XML", "XML/SURVEYR0303.XML", "XML/SURVEYR0712.XML",
      "XML/SURV_DOCH2012.XML", "XML/SURV_DOCR0303.XML", "XML/SURV_DOCR0712.XML", "XML/SURV_XXXH2012.XML",
      "XML/SURV_XXXR0303.XML", "XML/SURV_XXXR0712.XML",
       }},
  };
  return lists;
}

bool OnList(const std::string& file) {
  for (const Unread& list : NotReadByAnyRun()) {
    for (const std::string& entry : list.files) {
      if (entry.ends_with('/') ? file.starts_with(entry) : file == entry) return true;
    }
  }
  return false;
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
  // folder's Kankyo.ini for the run; with pdf the job writes the PDF report, whose bytes
  // (they hold the time they were written) are not compared.
  Outcome Run(const Sample& sample, bool pdf = false) {
    const fs::path ini = program_ / "Kankyo.ini";
    const auto original = platform::ReadFileBytes(ini.string());
    for (const std::string& setting : sample.expected.kankyo) {
      const auto colon = setting.find(':');
      const auto equals = setting.find('=', colon);
      platform::WriteIniString(ini, setting.substr(0, colon), setting.substr(colon + 1, equals - colon - 1),
                               setting.substr(equals + 1));
    }
    const auto run = testing::RunBatch("data-files-" + std::to_string(GetParam()),
                                       SamplesFolder() / sample.name / sample.expected.args,
                                       pdf ? "result.pdf" : "result.csv", sample.expected.works, program_);
    if (!sample.expected.kankyo.empty() && original) std::ofstream(ini, std::ios::binary | std::ios::trunc) << *original;
    Outcome outcome;
    outcome.exit = run.process.exitCode;
    outcome.reason = run.reason.value_or("");
    if (!pdf) outcome.report = run.ReportAfterDateLine();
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

  // The untouched runs, and the files each of them opens; the PDF report of one sample last
  // (readers index samples.size() for it).
  const std::size_t pdfRun = samples.size();
  const auto pdfSample = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.name == "construction"; });
  ASSERT_NE(pdfSample, samples.end());
  std::vector<Outcome> untouched;
  std::map<std::string, std::vector<std::size_t>> readers;
  {
    OpenWatch watch(program_);
    ASSERT_TRUE(watch.Ok()) << "inotify: " << errno;
    for (std::size_t i = 0; i <= samples.size(); ++i) {
      watch.Drain();
      untouched.push_back(i == pdfRun ? Run(*pdfSample, true) : Run(samples[i]));
      for (const std::string& opened : watch.Drain()) readers[opened].push_back(i);
    }
  }
  const bool pdfReport = untouched[pdfRun].exit == 0;

  // Every shipped file is read by a run, or is on the list with its reason (and the list
  // names no file that is read or gone).
  if (GetParam() == 0) {
    for (const std::string& file : files) {
      const bool read = readers.contains(file);
      EXPECT_TRUE(read || OnList(file) || (!pdfReport && file.starts_with("map/images/")) ||
                  (!pdfReport && file == "fonts/ipag.ttf"))
          << "no run reads " << file << ": give it a sample that reads it, or put it on the list with its reason";
      EXPECT_FALSE(read && OnList(file)) << file << " is read by a run: take it off the list";
    }
    for (const Unread& list : NotReadByAnyRun()) {
      for (const std::string& entry : list.files) {
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) {
          return entry.ends_with('/') ? f.starts_with(entry) : f == entry;
        })) << "not shipped any more: " << entry;
      }
    }
  }

  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f];
    if (static_cast<int>(f % kShards) != GetParam()) continue;
    const auto it = readers.find(file);
    if (it == readers.end()) continue;  // no run reads it
    // A file that may be absent is free to be taken away; emptied, it is as good as absent.
    const bool mayBeAbsent = MayBeAbsent().contains(file);
    // A file the PDF report alone reads fails the PDF job by name: the PDF is not compared.
    const bool pdfOnly = it->second == std::vector<std::size_t>{pdfRun};
    const fs::path path = program_ / fs::path(std::u8string(file.begin(), file.end()));
    const fs::path kept = root_ / "kept";
    fs::copy_file(path, kept);
    const std::string name = fs::path(std::u8string(file.begin(), file.end())).filename().string();
    // Taken away, emptied, and a table cut to its header (its first line).
    const auto original = platform::ReadFileBytes(path.string()).value_or("");
    // (The code lists, DATA_*, hold one code a line and no header.)
    const bool table = (path.extension() == ".CSV" || path.extension() == ".csv") && !name.starts_with("DATA_");
    std::vector<std::pair<const char*, std::optional<std::string>>> forms = {{"taken away", std::nullopt},
                                                                             {"emptied", std::string()}};
    if (table) forms.emplace_back("cut to its header", original.substr(0, original.find('\n') + 1));
    std::map<std::size_t, Outcome> absent;
    for (const auto& [form, bytes] : forms) {
      fs::remove(path);
      if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
      for (const std::size_t i : it->second) {
        // The PDF job is run again only for the files it alone reads.
        if (i == pdfRun && (!pdfReport || !pdfOnly)) continue;
        const Sample& sample = i == pdfRun ? *pdfSample : samples[i];
        // A sample with its own settings writes Kankyo.ini itself.
        if (file == "Kankyo.ini" && !sample.expected.kankyo.empty()) continue;
        const Outcome outcome = Run(sample, i == pdfRun);
        if (mayBeAbsent && !bytes) {
          absent[i] = outcome;
          continue;
        }
        const Outcome& expected = mayBeAbsent ? absent[i] : untouched[i];
        const bool failedByName = outcome.exit != 0 && outcome.reason.find(name) != std::string::npos;
        EXPECT_TRUE(failedByName || (!pdfOnly && outcome == expected))
            << file << " " << form << ", sample " << sample.name << (i == pdfRun ? " (PDF)" : "") << ": exit "
            << outcome.exit << " (" << (mayBeAbsent ? "taken away " : "untouched ") << expected.exit << "), reason "
            << outcome.reason;
      }
    }
    fs::remove(path);
    fs::rename(kept, path);
  }
  if (!pdfReport) GTEST_SKIP() << "this build writes no PDF report: the files only it reads were not taken away";
}

INSTANTIATE_TEST_SUITE_P(Shards, DataFilesRequiredTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace varnel::report
