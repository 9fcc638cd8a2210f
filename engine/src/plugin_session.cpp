/*
 * Keeps loaded plugin libraries, keyed by file path, and at most one open result store. Library
 * and Store open on first use and hand out raw pointers to objects the session still owns, so
 * Drop, CloseStore, Close, or a Store call that switches files, ends the life of what they pointed
 * to.
 */
#include "engine/plugin_session.h"

namespace varnel::engine {

PluginSession::PluginSession() = default;

PluginSession::~PluginSession() { Close(); }

const platform::DynamicLibrary* PluginSession::Library(const std::filesystem::path& file, std::string* error) {
  auto& loaded = libraries_[file];
  if (!loaded) loaded = platform::DynamicLibrary::Open(file, error);
  // The lookup above has already added an empty entry; a failed open removes it again, and the
  // next call retries.
  if (!loaded) {
    libraries_.erase(file);
    return nullptr;
  }
  return loaded.get();
}

void PluginSession::Drop(const std::filesystem::path& file) { libraries_.erase(file); }

shared::ResultStore* PluginSession::Store(const std::filesystem::path& file) {
  if (store_ && (store_->File() != file || !store_->StillInPlace())) store_.reset();
  if (!store_) store_ = shared::ResultStore::Open(file);
  return store_.get();
}

std::optional<std::vector<shared::ErrDataRow>> PluginSession::ReadStoredRows(const std::filesystem::path& file,
                                                                             std::string* error) const {
  if (store_ && store_->File() == file && store_->StillInPlace()) return store_->ReadAllRows(error);
  return shared::ReadAllRows(file, error);
}

void PluginSession::CloseStore() { store_.reset(); }

void PluginSession::Close() {
  store_.reset();
  libraries_.clear();
}

}  // namespace varnel::engine
