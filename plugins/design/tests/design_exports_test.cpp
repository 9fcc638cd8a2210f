// The design plug-ins load, answer the ABI version, export the INDEX_D checker and no
// checker of another family.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dynlib.h"
#include "platform/paths.h"
#include "shared/plugin_abi.h"

namespace varnel::design {
namespace {

TEST(DesignExports, EachEditionLoadsWithItsAbiVersionOnly) {
  for (const char* plugin : {"MaltoA", "MaltoB", "MaltoC", "MaltoD"}) {
    SCOPED_TRACE(plugin);
    std::string error;
    auto library =
        platform::DynamicLibrary::Open(std::filesystem::path(VARNEL_BIN_DIR) / platform::PluginFileName(plugin), &error);
    ASSERT_NE(library, nullptr) << error;
    auto version = library->Function<VarnelAbiVersionFn>(VARNEL_ABI_VERSION_EXPORT);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), VARNEL_ABI_VERSION);
    for (const char* name : {"MSXMLParsingPlan", "FileExistsCheckPlan", "MSXMLParsingIndexC"})
      EXPECT_EQ(library->Function<VarnelExportFn>(name), nullptr) << name;
    EXPECT_NE(library->Function<VarnelExportFn>("MSXMLParsingIndexD"), nullptr);
  }
}

}  // namespace
}  // namespace varnel::design
