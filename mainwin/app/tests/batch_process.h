#pragma once
// The program started as a batch job, as a scheduler starts it, in a private folder: its
// own temporary folder, the report beside the failure-reason file, stderr kept.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/process.h"

namespace varnel::mainwin::testing {

// An environment variable set for a scope, the test process's own value back afterwards.
class EnvOverride {
 public:
  EnvOverride(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~EnvOverride() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// VARNEL_TEMP set for a scope.
class TempOverride : public EnvOverride {
 public:
  explicit TempOverride(const std::string& value) : EnvOverride("VARNEL_TEMP", value) {}
};

struct BatchProcess {
  std::filesystem::path root;    // private folder of the job, removed with the object
  std::filesystem::path temp;    // VARNEL_TEMP of the job
  std::filesystem::path report;  // argument 2
  platform::ProcessResult process;
  std::string errors;  // what the job wrote to stderr
  std::string display;  // DISPLAY of the job; none when empty
  std::filesystem::path program = std::filesystem::path(VARNEL_BIN_DIR) / "Varnel";

  explicit BatchProcess(const std::string& name) {
    namespace fs = std::filesystem;
    std::random_device random;
    root = fs::temp_directory_path() / ("varnel-batch-job-" + name + "-" + std::to_string(random()));
    fs::remove_all(root);
    temp = root / "temp";
    fs::create_directories(temp);
    fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace);
    report = root / "out" / "report.csv";
  }
  ~BatchProcess() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  BatchProcess(const BatchProcess&) = delete;
  BatchProcess& operator=(const BatchProcess&) = delete;

  // The medium folder of a sample set, copied into the job's folder to be changed there.
  std::filesystem::path CopySample(const std::string& sample) const {
    namespace fs = std::filesystem;
    fs::path from = fs::path(VARNEL_SOURCE_DIR) / "samples" / sample;
    if (fs::is_directory(from / "medium")) from /= "medium";
    const fs::path to = root / "media";
    fs::copy(from, to, fs::copy_options::recursive);
    return to;
  }

  // Runs Varnel with the management file, the report and preset 1; tempValue is what
  // VARNEL_TEMP is set to (the job's own folder unless given).
  void Run(const std::filesystem::path& managementFile, std::optional<std::string> tempValue = std::nullopt) {
    RunWith({managementFile.string(), report.string(), "1"}, {}, std::move(tempValue));
  }
  // The same with the arguments as given, started in folder (the test's own when empty).
  void RunWith(const std::vector<std::string>& args, const std::filesystem::path& folder,
               std::optional<std::string> tempValue = std::nullopt) {
    namespace fs = std::filesystem;
    const TempOverride override(tempValue.value_or(temp.string()));
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    const std::optional<EnvOverride> named =
        display.empty() ? std::nullopt : std::make_optional<EnvOverride>("DISPLAY", display);
    platform::ProcessOptions options;
    options.timeout = std::chrono::milliseconds(120000);
    options.errorFile = root / "stderr.txt";
    options.workingDirectory = folder;
    process = platform::RunProcess(program, args, options);
    errors = platform::ReadFileBytes(options.errorFile.string()).value_or("");
  }

  // ChkErrRes.txt beside the report.
  std::optional<std::string> Reason() const {
    return platform::ReadCp932File((report.parent_path() / "ChkErrRes.txt").string());
  }
  std::optional<std::string> ReportText() const {
    const auto bytes = platform::ReadFileBytes(report.string());
    if (!bytes) return std::nullopt;
    return platform::Cp932ToUtf8(*bytes);
  }
};

}  // namespace varnel::mainwin::testing
