#pragma once
// What a run keeps between its plug-in calls: each plug-in library loaded once, and the
// result store opened once, lent to the plug-ins during each call and read back through it.
// Closed at the end of the run (and before the next), so that no library or open file
// outlives it. A plug-in starts every call with empty state of its own; the libraries are
// only not reloaded.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dynlib.h"
#include "shared/result_store.h"

namespace varnel::engine {

class PluginSession {
 public:
  PluginSession();
  ~PluginSession();
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  // The library of file, loaded at its first call of the session; null (with *error) when
  // it cannot be loaded, which is tried again at the next call.
  const platform::DynamicLibrary* Library(const std::filesystem::path& file, std::string* error);
  // Unloads file's library (after a call that failed in it).
  void Drop(const std::filesystem::path& file);

  // The run's result store, opened at the first call and again when the file was replaced
  // since; null while it cannot be opened (a plug-in then opens it and tells why).
  shared::ResultStore* Store(const std::filesystem::path& file);
  // Every row of the store file (shared::ReadAllRows), read through the run's connection when
  // it is open for that file and still in place: the run's own reads open no other.
  std::optional<std::vector<shared::ErrDataRow>> ReadStoredRows(const std::filesystem::path& file,
                                                                std::string* error = nullptr) const;

  // Closes the store; the libraries stay loaded.
  void CloseStore();
  // Closes the store and unloads every library.
  void Close();

  // Closes the session at both ends of a run.
  class RunScope {
   public:
    explicit RunScope(PluginSession& session) : session_(session) { session_.Close(); }
    ~RunScope() { session_.Close(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    PluginSession& session_;
  };

 private:
  std::map<std::filesystem::path, std::unique_ptr<platform::DynamicLibrary>> libraries_;
  std::unique_ptr<shared::ResultStore> store_;
};

}  // namespace varnel::engine
