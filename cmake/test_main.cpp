// Test entry point: every test process gets a private temporary folder of its own, so
// tests that run in parallel never share a work folder, nor a scratch folder of a fixed
// name (a second build's tests may run at the same time). A test may still set its own.
// The edition tables, the catalogue and the parser's reasons are those of the built program
// folder (or of the copy the tests are pointed at), read as a program reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "folders_under_test.h"
#include "platform/xml_reasons.h"
#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

int main(int argc, char** argv) {
  std::filesystem::path made;
#if !defined(_WIN32)
  if (std::getenv("VARNEL_TEMP") == nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
    if (char* dir = mkdtemp(pattern.data())) {
      made = dir;
      setenv("VARNEL_TEMP", (made / "temp").c_str(), 1);
      setenv("TMPDIR", made.c_str(), 1);
      // The settings of whoever runs the tests stay out of the programs they start.
      setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    }
  }
#endif
  testing::InitGoogleMock(&argc, argv);
  if (const auto failure = varnel::shared::LoadEditions(varnel::ProgramFolderUnderTest())) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 1;
  }
  if (const auto failure = varnel::shared::LoadFindings(varnel::ProgramFolderUnderTest())) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 1;
  }
  // The report counts by the severities alone, which it reads apart from the catalogue.
  if (const auto failure = varnel::shared::LoadFindingSeverities(varnel::ProgramFolderUnderTest())) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 1;
  }
  if (const auto failure = varnel::platform::LoadXmlReasons(varnel::ProgramFolderUnderTest())) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 1;
  }
  const int rc = RUN_ALL_TESTS();
  if (!made.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  }
  return rc;
}
