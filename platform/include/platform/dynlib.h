#pragma once
// Dynamic library load, symbol lookup and unload (RAII).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

class VARNEL_PLATFORM_API DynamicLibrary {
 public:
  // Null with *error set when the file cannot be loaded.
  static std::unique_ptr<DynamicLibrary> Open(const std::filesystem::path& file, std::string* error = nullptr);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  void* Symbol(const char* name) const;  // null when absent
  template <class F>
  F Function(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }

 private:
  explicit DynamicLibrary(void* handle);
  void* handle_;
};

// "FenraA" -> "FenraA.so" (".dll" on Windows).
VARNEL_PLATFORM_API std::string PluginFileName(std::string_view baseName);

// A program whose windows live in a module of the program folder loads it only when it
// needs them: calls the module's entry `int entry(int argc, char** argv)` and returns its
// result. When the module or its entry is missing, says so on stderr and returns 1 (no
// window can show it).
VARNEL_PLATFORM_API int RunProgramModule(std::string_view baseName, const char* entry, int argc, char** argv);
// The same, with what a missing module or entry answers (its file name and why), and the
// module kept loaded for the rest of the process when keepLoaded (its state lives until the
// process ends).
using ModuleMissing = std::function<int(const std::string& file, const std::string& error)>;
VARNEL_PLATFORM_API int RunProgramModule(std::string_view baseName, const char* entry, int argc, char** argv,
                                         const ModuleMissing& missing, bool keepLoaded = false);

}  // namespace varnel::platform
