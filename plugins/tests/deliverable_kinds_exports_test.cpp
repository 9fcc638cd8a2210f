// Every plug-in the registry binds to an edition of a kind's management file exports every
// export the kind names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dynlib.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition_registry.h"
#include "shared/plugin_abi.h"

namespace varnel::shared {
namespace {

TEST(DeliverableKindExports, EveryServingPluginExportsTheKindsExports) {
  int checked = 0;
  for (const DeliverableKind& kind : DeliverableKinds()) {
    for (const ManagementFile& file : ManagementFiles()) {
      if (file.xmlPath != kind.managementXml) continue;
      const JobKind job = file.checkKind == 'D' ? JobKind::Design : JobKind::Construction;
      for (const EditionRow& row : file.editions) {
        const std::string plugin = PluginFor(FamilyOf(job, kind), PluginEditionOf(file.xmlPath, std::string(row.edition)));
        if (plugin.empty()) continue;  // an edition only read to be refined into another
        SCOPED_TRACE(std::string(file.xmlPath) + " " + std::string(row.edition) + " " + plugin);
        std::string error;
        auto library = platform::DynamicLibrary::Open(
            std::filesystem::path(VARNEL_BIN_DIR) / platform::PluginFileName(plugin), &error);
        ASSERT_TRUE(library) << error;
        for (const std::string_view name : kind.exports) {
          EXPECT_NE(library->Function<VarnelExportFn>(std::string(name).c_str()), nullptr) << name;
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace varnel::shared
