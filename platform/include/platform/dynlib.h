#pragma once
// Dynamic library load, symbol lookup and unload (RAII).
#include <filesystem>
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

}  // namespace varnel::platform
