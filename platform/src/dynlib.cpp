/*
 * Loads shared libraries at run time and runs a plug-in's entry function out of one. Open resolves
 * a relative path, loads the library and hands back an object whose destructor unloads it.
 * RunProgramModule builds the platform's file name, opens it, looks the entry up and calls it; a
 * failed load or lookup goes to the missing callback, whose result is returned instead.
 */
#include "platform/dynlib.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/paths.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace varnel::platform {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& given, std::string* error) {
  // A bare name means the program folder (as on Windows), never the loader's search path.
  std::filesystem::path file = given;
  // With a folder part the path is taken from the current directory: "x/a.so" goes through
  // absolute, while "a.so" becomes ProgramFolder() / "a.so".
  if (file.is_relative()) file = file.has_parent_path() ? std::filesystem::absolute(file) : ProgramFolder() / file;
#if defined(_WIN32)
  void* handle = reinterpret_cast<void*>(LoadLibraryW(file.wstring().c_str()));
  if (handle == nullptr) {
    if (error) *error = "ライブラリ「" + file.string() + "」を読み込めませんでした。";
    return nullptr;
  }
#else
  // Each plug-in keeps its own symbols; all are resolved now, so a missing one fails here.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error) {
      // dlerror hands its text out once and then clears it, so it is read a single time and kept.
      const char* why = ::dlerror();
      *error = "ライブラリ「" + file.string() + "」を読み込めませんでした。";
      if (why) *error += std::string("(") + why + ")";
    }
    return nullptr;
  }
#endif
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::DynamicLibrary(void* handle) : handle_(handle) {}

DynamicLibrary::~DynamicLibrary() {
#if defined(_WIN32)
  FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
  ::dlclose(handle_);
#endif
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (name == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
  return ::dlsym(handle_, name);
#endif
}

std::string PluginFileName(std::string_view baseName) {
#if defined(_WIN32)
  return std::string(baseName) + ".dll";
#else
  return std::string(baseName) + ".so";
#endif
}

int RunProgramModule(std::string_view baseName, const char* entry, int argc, char** argv, const ModuleMissing& missing,
                     bool keepLoaded) {
  const std::string file = PluginFileName(baseName);
  std::string error;
  auto module = DynamicLibrary::Open(file, &error);
  using Entry = int (*)(int, char**);
  const Entry run = module ? module->Function<Entry>(entry) : nullptr;
  if (!run) {
    // An empty error means that Open succeeded and only the entry was not found; the library is
    // then unloaded on return, even with keepLoaded.
    if (error.empty()) error = "入口「" + std::string(entry) + "」がありません。";
    return missing(file, error);
  }
  if (keepLoaded) {
    // Held from a static for the rest of the process: never unloaded, and not a leak.
    static std::vector<DynamicLibrary*>* const kept = new std::vector<DynamicLibrary*>();
    // release takes the library away from module, which would otherwise unload it when this
    // function returns.
    kept->push_back(module.release());
  }
  return run(argc, argv);
}

int RunProgramModule(std::string_view baseName, const char* entry, int argc, char** argv) {
  return RunProgramModule(baseName, entry, argc, argv, [](const std::string& file, const std::string& error) {
    std::fprintf(stderr, "画面のプログラム(%s)を読み込めません。%s\n", file.c_str(), error.c_str());
    return 1;
  });
}

}  // namespace varnel::platform
