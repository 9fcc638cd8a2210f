// plugin-call LIB EXPORT [--xml P] [--media N] [--media-count N] [--kind K] [--extra E]
//   [--edition E] [--list1 L] [--list2 L] [--list3 L] [--limit N] [--count N]
// Loads a plug-in as the main program does, calls one export and prints what came back.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/tool_program_folder.h"
#include "platform/dynlib.h"
#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "shared/plugin_call.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "使い方: plugin-call LIB EXPORT [--xml P] [--media N] [--media-count N] [--kind K] [--extra E]\n"
               "  [--edition E] [--list1 L] [--list2 L] [--list3 L] [--limit N] [--count N]\n");
}

// A whole number of an option; false (value unchanged) otherwise.
bool ParseInt(std::string_view text, int* value) {
  const auto parsed = varnel::platform::ParseInt(text);
  if (parsed) *value = *parsed;
  return parsed.has_value();
}

// A path (anything with a separator, or an existing file) as given; a base name is the
// plug-in of that name in the program folder.
std::filesystem::path LibraryPath(const std::string& lib) {
  std::error_code ec;
  if (lib.find('/') != std::string::npos || lib.find('\\') != std::string::npos ||
      std::filesystem::is_regular_file(lib, ec)) {
    return lib;
  }
  return varnel::platform::ProgramFolder() / varnel::platform::PluginFileName(lib);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnel;
  tools::UseToolProgramFolder();
  // The parser lives for the whole process, as in the main program: a plug-in that loaded it
  // would otherwise take it, and its global state, away when it is unloaded.
  platform::InitXml();
  if (argc < 3) {
    Usage();
    return 2;
  }
  std::string lib = argv[1];
  std::string exportName = argv[2];
  shared::CallSlots slots;
  for (int i = 3; i < argc; ++i) {
    std::string_view opt = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "値がありません: %s\n", argv[i]);
      return 2;
    }
    std::string value = argv[++i];
    bool ok = true;
    if (opt == "--xml") slots.xmlPath = value;
    else if (opt == "--media") ok = ParseInt(value, &slots.mediaNo);
    else if (opt == "--media-count") ok = ParseInt(value, &slots.mediaCount);
    else if (opt == "--kind") slots.kind = value;
    else if (opt == "--extra") slots.extra = value;
    else if (opt == "--edition") slots.edition = value;
    else if (opt == "--list1") slots.folderLists[0] = value;
    else if (opt == "--list2") slots.folderLists[1] = value;
    else if (opt == "--list3") slots.folderLists[2] = value;
    else if (opt == "--limit") ok = ParseInt(value, &slots.errLimit);
    else if (opt == "--count") ok = ParseInt(value, &slots.errCount);
    else {
      std::fprintf(stderr, "不明なオプションです: %s\n", argv[i - 1]);
      Usage();
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "数値ではありません: %s %s\n", argv[i - 1], value.c_str());
      return 2;
    }
  }

  const std::string failure = exportName + "Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。";
  std::string error;
  auto library = platform::DynamicLibrary::Open(LibraryPath(lib), &error);
  if (!library) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), failure.c_str());
    return 1;
  }
  auto abiVersion = library->Function<VarnelAbiVersionFn>(VARNEL_ABI_VERSION_EXPORT);
  if (abiVersion == nullptr || abiVersion() != VARNEL_ABI_VERSION) {
    std::fprintf(stderr, "ABI version mismatch\n%s\n", failure.c_str());
    return 1;
  }
  auto fn = library->Function<VarnelExportFn>(exportName.c_str());
  if (fn == nullptr) {
    std::fprintf(stderr, "export not found: %s\n%s\n", exportName.c_str(), failure.c_str());
    return 1;
  }
  VarnelCall call = shared::MakeCall(slots);
  std::int32_t result = fn(&call);
  std::printf("return=%d\nstatus=%s\nlimit=%d\ncount=%d\n", result, shared::StatusText(call).c_str(), call.errLimit,
              call.errCount);
  return 0;
}
