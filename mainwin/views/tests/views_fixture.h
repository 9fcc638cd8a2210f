/*
 * Gives a test an engine whose work folder lies in a directory tree made anew before the test and
 * removed after it. The helpers resolve their paths against the root chosen in SetUp, so a derived
 * fixture must run this SetUp before using them.
 */
#pragma once
// A run in a temporary folder: work folder with its staging copy and edition records, and
// one folder per medium.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "platform/cp932.h"
#include "shared/record_layouts.h"

namespace varnel::mainwin::views::testing {

class ViewsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("varnel-views-" + std::string(info->test_suite_name()) + "-" + info->name());
    // The name is the same on each run, so files left by an aborted run must go first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "work" / "CD");
    // Joining "" keeps a trailing separator, giving ".../work/".
    engine_.state.WorkFolder = (root_ / "work" / "").string();
    engine_.state.CheckKind = "C";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Text (UTF-8, stored as CP932) below the root.
  void Write(const std::string& rel, const std::string& text = "x") {
    const auto file = root_ / rel;
    std::filesystem::create_directories(file.parent_path());
    platform::WriteCp932File(file.string(), text);
  }
  void Stage(const std::string& rel, const std::string& text = "<a/>") { Write("work/CD/" + rel, text); }
  void Edition(const std::string& xml, const std::string& edition) {
    shared::VersionKanriRecord r;
    r.mediaNo = 1;
    r.xmlPath = xml;
    r.edition = shared::Edition::Parse(edition);
    const auto bytes = shared::Encode(r);
    // Append mode adds one record per call, in call order; Write would replace the file instead.
    std::ofstream out(root_ / "work" / "VersionKanri.BIN", std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Only sets the path, creating no folder: 2 gives "m2/" below the root.
  void Medium(int n) { engine_.state.MediaRoot = (root_ / ("m" + std::to_string(n)) / "").string(); }

  std::filesystem::path root_;
  engine::Engine engine_;
};

}  // namespace varnel::mainwin::views::testing
