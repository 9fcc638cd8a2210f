/*
 * Chooses, creates and checks the folder for the program's temporary files. UserTempFolderLocation
 * only works out the path; UserTempFolder and UserTempSubFolder also make the folder and throw
 * when it can't be used. Outside Windows a folder is accepted only if it is a real directory of
 * this user, closed to all others, and this is checked again at each request.
 */
#include "platform/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <cerrno>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

std::runtime_error Unsafe(const fs::path& folder, const std::string& why) {
  return std::runtime_error("一時フォルダ「" + folder.string() + "」を使用できません。" + why);
}

#if !defined(_WIN32)

// A real directory (not a link) of this user that nobody else may enter.
bool IsPrivateFolder(const fs::path& folder, std::string* why) {
  struct stat st {};
  // lstat looks at the link itself, so a link to a directory fails the S_ISDIR test below.
  if (::lstat(folder.c_str(), &st) != 0) {
    *why = "フォルダがありません。";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *why = "フォルダではありません。";
    return false;
  }
  if (st.st_uid != ::getuid()) {
    *why = "所有者が現在のユーザーではありません。";
    return false;
  }
  // Any group or other bit refuses the folder: 0700 passes, while 0750 leaves 050 and fails.
  if ((st.st_mode & 077) != 0) {
    *why = "他のユーザーがアクセスできる設定になっています。";
    return false;
  }
  return true;
}

fs::path CheckedPrivateFolder(const fs::path& folder) {
  std::string why;
  if (!IsPrivateFolder(folder, &why)) throw Unsafe(folder, why);
  return folder;
}

fs::path EnsurePrivateFolder(const fs::path& folder) {
  // EEXIST may also mean a file, a link or another user's folder, so the check after it decides,
  // not mkdir.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Unsafe(folder, "作成できません。");
  }
  return CheckedPrivateFolder(folder);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

#endif

}  // namespace

std::optional<fs::path> UserTempFolderLocation() {
#if defined(_WIN32)
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // On success n excludes the terminator; when the buffer is too small it is the size needed,
  // which is above MAX_PATH.
  if (n == 0 || n > MAX_PATH) return std::nullopt;
  return fs::path(std::wstring(buffer, n)) / "Varnel";
#else
  if (std::string override = Env("VARNEL_TEMP"); !override.empty()) {
    fs::path folder = fs::absolute(fs::path(override)).lexically_normal();
    // "/x/t/" has an empty last part. It is cut to "/x/t", since with the trailing slash lstat
    // would follow a link.
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder;
  }
  // A sub-folder, so that clearing our folder never touches the session's own files.
  if (std::string runtime = Env("XDG_RUNTIME_DIR"); !runtime.empty() && fs::path(runtime).is_absolute()) {
    std::string why;
    // A runtime folder that fails the check is passed over without an error, and /tmp is used
    // instead; the reason in why is dropped.
    if (IsPrivateFolder(runtime, &why)) return fs::path(runtime) / "varnel";
  }
  // /tmp is shared by all users, so the user id keeps their folders apart.
  return fs::path("/tmp") / ("varnel-" + std::to_string(::getuid()));
#endif
}

fs::path UserTempFolder() {
  const std::optional<fs::path> location = UserTempFolderLocation();
  if (!location) throw std::runtime_error("一時フォルダを取得できません。");
  const fs::path& folder = *location;
#if defined(_WIN32)
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The result decides, not ec from the creation: a folder that was already there is just as good.
  if (!fs::is_directory(folder, ec)) throw Unsafe(folder, "作成できません。");
  return folder;
#else
  // A folder named by VARNEL_TEMP gets its parents made, only when they are missing. The
  // folder is asked for again and again in a run: one attempt to make it tells whether it is there.
  if (!Env("VARNEL_TEMP").empty()) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return CheckedPrivateFolder(folder);
    if (errno == ENOENT) {
      std::error_code ec;
      // The error is not looked at here: if a parent is still missing, mkdir in
      // EnsurePrivateFolder fails and throws.
      fs::create_directories(folder.parent_path(), ec);
    }
  }
  return EnsurePrivateFolder(folder);
#endif
}

std::string UserTempFolderText() {
  std::string text = UserTempFolder().string();
  // The text ends in exactly one added separator at most, so callers can append a file name
  // directly.
  if (text.empty() || text.back() != static_cast<char>(fs::path::preferred_separator)) {
    text += static_cast<char>(fs::path::preferred_separator);
  }
  return text;
}

fs::path UserTempSubFolder(std::string_view name) {
  const fs::path folder = UserTempFolder() / fs::path(std::string(name));
#if defined(_WIN32)
  std::error_code ec;
  fs::create_directories(folder, ec);
  // symlink_status does not follow links, so a link in the folder's place is refused even if it
  // leads to a directory.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) throw Unsafe(folder, "作成できません。");
  return folder;
#else
  return EnsurePrivateFolder(folder);
#endif
}

}  // namespace varnel::platform
