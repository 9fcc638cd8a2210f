#include "platform/kept_parse.h"

#include <mutex>
#include <vector>

#include "platform/regular_file.h"

namespace varnel::platform {

namespace {

namespace fs = std::filesystem;

struct FileState {
  FileIdentity identity;
  std::uintmax_t size = 0;
  fs::file_time_type time;
  bool operator==(const FileState&) const = default;
};

std::optional<FileState> StateOf(const fs::path& file) {
  const auto identity = IdentityOf(file);
  if (!identity) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return FileState{*identity, size, time};
}

struct Kept {
  FileState file;
  KeptParse parse;
};

std::mutex gMutex;
std::vector<Kept> gKept;

}  // namespace

void KeepParse(const fs::path& file, KeptParse parse) {
  const auto state = StateOf(file);
  if (!state) return;
  const std::lock_guard lock(gMutex);
  std::erase_if(gKept, [&](const Kept& k) { return k.file == *state; });
  gKept.push_back({*state, std::move(parse)});
}

std::optional<KeptParse> TakeParse(const fs::path& path) {
  {
    const std::lock_guard lock(gMutex);
    if (gKept.empty()) return std::nullopt;
  }
  const auto state = StateOf(path);
  if (!state) return std::nullopt;
  const std::lock_guard lock(gMutex);
  for (auto it = gKept.begin(); it != gKept.end(); ++it) {
    if (it->file != *state) continue;
    KeptParse taken = std::move(it->parse);
    gKept.erase(it);
    return taken;
  }
  return std::nullopt;
}

void DropKeptParses() {
  std::vector<Kept> gone;
  const std::lock_guard lock(gMutex);
  gone.swap(gKept);
}

}  // namespace varnel::platform
