/*
 * Gives a test a scratch directory named after the running test's suite and name, cleared when the
 * object is made and deleted with it. Files put there go out in CP932 though tests spell them in
 * UTF-8. Two objects alive in one test would share the same path.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp932.h"

namespace varnel::report::testing {

class TempFolder {
 public:
  TempFolder() {
    // This is null when no test is running, so the object must be created inside a test.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("varnel-report-" + std::string(info->test_suite_name()) + "-" + info->name());
    // A run that was cut short leaves its folder behind under the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

  // Writes UTF-8 text as CP932 bytes.
  std::filesystem::path Write(const std::string& rel, const std::string& utf8) const {
    const auto file = path_ / rel;
    std::filesystem::create_directories(file.parent_path());
    platform::WriteCp932File(file.string(), utf8);
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace varnel::report::testing
