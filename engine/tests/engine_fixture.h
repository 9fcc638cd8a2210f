#pragma once
// A scratch program folder, medium and work folder for one engine test, with the
// message boxes captured and answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/finding.h"
#include "engine/result_grids.h"
#include "engine/xml_answer.h"
#include "platform/hooks.h"

namespace varnel::engine::testing {

// A finding's text as the shipped catalogue gives it for every edition; "" when it has none.
std::string TextOf(const Finding& finding);
// An answer as a checker's status: the digit of its kind and its finding's text.
std::string StatusOf(const XmlAnswer& answer);

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The engine serves an unattended run (with its management-file pattern), or not.
  void SetBatch(bool batch, const std::string& indexPattern = {}) {
    if (batch) {
      run_.request.batch = BatchInputs{indexPattern, {}, 0, {}};
    } else {
      run_.request.batch.reset();
    }
  }

  // Writes UTF-8 text as CP932 (the form of every table and XML of the system).
  void WriteText(const std::filesystem::path& file, const std::string& utf8);
  void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
  // Copies a shipped CheckFile table into the program folder.
  void CopyCheckFile(const std::string& name);
  // Installs the test plug-in under a plug-in's name.
  void InstallTestPlugin(const std::string& baseName);
  // Registers an XML's edition directly in VersionKanri.BIN.
  void RecordEdition(const std::string& xmlPath, const std::string& edition);
  std::string ReadText(const std::filesystem::path& file);
  // The messages of the file-structure list, in order.
  std::vector<std::string> FileStructureMessages() const;

  std::filesystem::path root_, program_, media_;
  Engine engine_;
  // The run the engine serves in the test, a desktop run until SetBatch.
  RunContext run_;
  Engine::RunScope serving_{engine_, run_};
  std::vector<platform::MessageBoxRequest> boxes_;
  platform::BoxResult answer_ = platform::BoxResult::No;
};

}  // namespace varnel::engine::testing
