// Both plug-ins export every declared boring export, by the declaration's name.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dynlib.h"
#include "shared/boring_calls.h"

namespace varnel::boring {
namespace {

TEST(BoringExports, EveryDeclaredExportInBothPlugins) {
  for (const char* plugin : {"OrtaA", "OrtaB"}) {
    SCOPED_TRACE(plugin);
    auto library = platform::DynamicLibrary::Open(std::filesystem::path(VARNEL_BIN_DIR) / platform::PluginFileName(plugin));
    ASSERT_TRUE(library);
    for (std::string_view name : shared::boring::kExportNames)
      EXPECT_NE(library->Function<VarnelExportFn>(std::string(name).c_str()), nullptr) << name;
  }
}

}  // namespace
}  // namespace varnel::boring
