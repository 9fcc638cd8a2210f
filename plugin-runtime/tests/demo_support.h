#pragma once
// A staged check of the demo XML: the work folder with its staging copy, edition
// records and an empty result store, the demo tables beside the program, and the
// demo plug-in loaded for the calls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/dynlib.h"
#include "platform/paths.h"
#include "shared/plugin_abi.h"
#include "shared/result_store.h"
#include "test_support.h"

namespace varnel::runtime::testing {

inline std::filesystem::path DataDir() { return std::filesystem::path(VARNEL_TEST_DIR) / "tests" / "data"; }

// The demo tables in <program folder>\CheckFile (the test program's folder, not the
// shipped one); written whole by rename so parallel test processes never see half a file.
inline void InstallDemoTables() {
  const auto folder = platform::ProgramFolder() / "CheckFile";
  std::filesystem::create_directories(folder);
  for (const char* name : {"CHECK_DEMOR0203.CSV", "XMLKanriList.CSV"}) {
    const auto tmp = folder / (std::string(name) + "." + std::to_string(getpid()));
    std::filesystem::copy_file(DataDir() / name, tmp, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(tmp, folder / name);
  }
}

struct DemoCall {
  VarnelCall call{};
  std::string xmlPath = "DEMO\\DEMO.XML";
  std::string extra;
  std::string list;
  DemoCall(int limit, int count) {
    call.abiVersion = VARNEL_ABI_VERSION;
    call.mediaNo = 1;
    call.mediaCount = 1;
    call.errLimit = limit;
    call.errCount = count;
    Refresh();
  }
  void Refresh() {
    call.xmlPath = xmlPath.c_str();
    call.kind = "";
    call.extra = extra.c_str();
    call.edition = "";
    for (auto& l : call.folderLists) l = "";
    call.folderLists[0] = list.c_str();
  }
  std::string status() const { return call.status; }
};

class DemoStage {
 public:
  explicit DemoStage(const char* fixture = "DEMO.XML", const char* edition = "R0203", bool withStore = true) {
    InstallDemoTables();
    const auto cd = env.work() / "CD" / "DEMO";
    std::filesystem::create_directories(cd);
    std::filesystem::copy_file(DataDir() / fixture, cd / "DEMO.XML");
    std::filesystem::copy_file(DataDir() / "DEMO.DTD", cd / "DEMO.DTD");
    WriteVersionKanri(env.work(), {{"DEMO\\DEMO.XML", edition}});
    if (withStore) {
      EXPECT_TRUE(shared::CreateEmptyStore(Store()));
    }
    std::string error;
    plugin = platform::DynamicLibrary::Open(VARNEL_DEMO_PLUGIN, &error);
    EXPECT_NE(plugin, nullptr) << error;
  }
  std::filesystem::path Store() const { return env.work() / "ERRDATA.cds"; }
  std::vector<shared::ErrDataRow> Rows() const {
    auto rows = shared::ReadAllRows(Store());
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }
  std::int32_t Call(const char* exportName, DemoCall& c) {
    c.Refresh();
    auto fn = plugin ? plugin->Function<VarnelExportFn>(exportName) : nullptr;
    EXPECT_NE(fn, nullptr) << exportName;
    return fn ? fn(&c.call) : -99;
  }

  TempEnv env;
  std::unique_ptr<platform::DynamicLibrary> plugin;
};

}  // namespace varnel::runtime::testing
