// One XML walk through a plug-in's parse export: the demo checker's export over the input
// as its staged XML, validated against its DTD, every element checked and its rows stored.
#include <cstdlib>
#include <memory>

#include "fuzz_input.h"
#include "platform/dynlib.h"
#include "platform/hooks.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "shared/plugin_abi.h"
#include "shared/result_store.h"

namespace {

namespace fs = std::filesystem;

struct Stage {
  fs::path work;
  fs::path storeTemplate;
  std::unique_ptr<varnel::platform::DynamicLibrary> plugin;
  VarnelExportFn parse = nullptr;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The parser and its library live for the whole process, as in the main program: the
  // plug-in, unloaded at the end, would otherwise take its thread-local state with it.
  varnel::platform::InitXml();
  auto& scratch = varnel::fuzz::Scratch::Get();
  Stage& stage = TheStage();
  setenv("VARNEL_TEMP", scratch.path().c_str(), 1);
  stage.work = scratch.path() / "TMP_C_CHK";
  const fs::path data(VARNEL_DEMO_DATA);
  // The demo tables beside the program, as the plug-in looks for them.
  const fs::path checkFile = varnel::platform::ProgramFolder() / "CheckFile";
  fs::create_directories(checkFile);
  for (const char* name : {"CHECK_DEMOR0203.CSV", "XMLKanriList.CSV"})
    fs::copy_file(data / name, checkFile / name, fs::copy_options::overwrite_existing);
  fs::create_directories(stage.work / "CD" / "DEMO");
  fs::copy_file(data / "DEMO.DTD", stage.work / "CD" / "DEMO" / "DEMO.DTD", fs::copy_options::overwrite_existing);
  // VersionKanri.BIN: one 44-byte record, the path at 4 and the edition at 36.
  std::string record(44, '\0');
  record.replace(4, 13, "DEMO\\DEMO.XML");
  record.replace(36, 5, "R0203");
  scratch.Write("TMP_C_CHK/VersionKanri.BIN", record);
  stage.storeTemplate = scratch.path() / "empty.cds";
  if (!varnel::shared::CreateEmptyStore(stage.storeTemplate)) std::abort();
  // Boxes take their default answer; nothing waits for a user.
  varnel::platform::SetMessageBoxHook([](const varnel::platform::MessageBoxRequest& r) { return r.defaultResult; });
  std::string error;
  stage.plugin = varnel::platform::DynamicLibrary::Open(VARNEL_DEMO_PLUGIN, &error);
  if (!stage.plugin) std::abort();
  stage.parse = stage.plugin->Function<VarnelExportFn>("MSXMLParsingDemo");
  if (!stage.parse) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Stage& stage = TheStage();
  varnel::fuzz::Scratch::Get().Write("TMP_C_CHK/CD/DEMO/DEMO.XML", varnel::fuzz::AsText(data, size));
  std::error_code ec;
  fs::copy_file(stage.storeTemplate, stage.work / "ERRDATA.cds", fs::copy_options::overwrite_existing, ec);
  VarnelCall call{};
  call.abiVersion = VARNEL_ABI_VERSION;
  call.mediaNo = 1;
  call.mediaCount = 1;
  call.errLimit = 9999;  // no limit: no notice to answer
  call.xmlPath = "DEMO\\DEMO.XML";
  call.kind = "";
  call.extra = "";
  call.edition = "";
  for (auto& list : call.folderLists) list = "";
  stage.parse(&call);
  return 0;
}
