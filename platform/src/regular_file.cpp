/*
 * Writes a file under a temporary name in its destination folder and renames it to the final name
 * once all its bytes are written and the file is closed. WriteRegularFile splits a path into
 * folder and name and passes them to OutputFolder::Replace, which takes a NewFile through opening,
 * Write and Commit; ReplaceWithCopy does the same in blocks from a source file. A failed write is
 * remembered, so a later Commit refuses to rename. On POSIX systems entries are reached through
 * the open folder handle, on Windows through the stored path. FileIdentity lets two folders be
 * compared whatever paths led to them.
 */
#include "platform/regular_file.h"

#include <atomic>
#include <functional>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#  include <sys/stat.h>
#  include <windows.h>
#else
#  include <cerrno>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace fs = std::filesystem;

namespace {

// A name of its own in the folder: hidden, and told from the final name at a glance.
std::string TempNameFor(std::string_view finalName) {
  // Atomic because threads share it; with the process id it keeps names apart. In process 412 the
  // first call for "a.txt" gives ".a.txt.part-412-0", and a second call ends in "-1".
  static std::atomic<unsigned> counter{0};
#if defined(_WIN32)
  const unsigned long pid = ::GetCurrentProcessId();
#else
  const long pid = static_cast<long>(::getpid());
#endif
  return "." + std::string(finalName) + ".part-" + std::to_string(pid) + "-" + std::to_string(counter++);
}

// Accepts only a direct entry of the folder: "a.txt" passes, while "", ".." and "sub/a.txt" do
// not. A backslash separates folders on Windows only; elsewhere it is an ordinary character in a
// name.
bool IsPlainEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
#if defined(_WIN32)
         && name.find('\\') == std::string_view::npos
#endif
      ;
}

}  // namespace

// Follows symbolic links, so a link and the folder it points to give the same identity. The result
// is empty when the path cannot be examined.
std::optional<FileIdentity> IdentityOf(const fs::path& path) {
#if defined(_WIN32)
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  // No inode here: the resolved path stands for the folder.
  const fs::path resolved = fs::canonical(path, ec);
  return FileIdentity{0, std::hash<std::wstring>{}(resolved.wstring())};
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Both numbers are needed, since an inode number is unique only within its device.
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
#endif
}

#if defined(_WIN32)

// No handle is held here: 0 fills its place and the later calls go through the path. A missing
// folder and a path to something else both give null.
std::unique_ptr<OutputFolder> OutputFolder::Open(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return nullptr;
  return std::unique_ptr<OutputFolder>(new OutputFolder(0, folder));
}

OutputFolder::~OutputFolder() = default;

std::optional<FileIdentity> OutputFolder::Identity() const { return IdentityOf(path_); }

// The folder itself counts as lying in the list. For C:\a\b the loop compares C:\a\b, C:\a and
// then C:\.
bool OutputFolder::LiesIn(const std::vector<FileIdentity>& folders) const {
  std::error_code ec;
  for (fs::path p = fs::canonical(path_, ec); !ec; p = p.parent_path()) {
    const auto id = IdentityOf(p);
    for (const FileIdentity& f : folders) {
      if (id && *id == f) return true;
    }
    // The root is its own parent; without this stop the loop would not end.
    if (p == p.parent_path()) break;
  }
  return false;
}

EntryKind OutputFolder::KindOf(std::string_view name) const {
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link is reported as a link even when its target
  // is gone.
  const fs::file_status st = fs::symlink_status(path_ / fs::path(std::string(name)), ec);
  if (st.type() == fs::file_type::not_found || ec) return EntryKind::Absent;
  if (fs::is_symlink(st)) return EntryKind::Link;
  return fs::is_regular_file(st) ? EntryKind::Regular : EntryKind::Other;
}

// An absent entry counts as success, because the wanted state is already there. For a link, the
// link goes and its target stays.
bool OutputFolder::Remove(std::string_view name) const {
  const EntryKind kind = KindOf(name);
  if (kind == EntryKind::Absent) return true;
  if (kind == EntryKind::Other) return false;
  std::error_code ec;
  fs::remove(path_ / fs::path(std::string(name)), ec);
  return !ec;
}

NewFile::NewFile(const OutputFolder& folder, std::string finalName, Lasting lasting)
    : folder_(folder), finalName_(std::move(finalName)), tempName_(TempNameFor(finalName_)), lasting_(lasting) {
  if (!IsPlainEntryName(finalName_)) return;
  // _O_EXCL refuses a name that already exists instead of opening that file, and _O_BINARY keeps
  // "\n" from being turned into "\r\n".
  descriptor_ = ::_wopen(Path().c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

NewFile::~NewFile() {
  if (descriptor_ >= 0) ::_close(descriptor_);
  if (!committed_) ::_wremove(Path().c_str());
}

// One call may take fewer bytes than offered, so done moves on by what was really written. Once
// failed_ is set, each later Write returns false at once.
bool NewFile::Write(std::string_view bytes) {
  for (std::size_t done = 0; Opened() && !failed_ && done < bytes.size();) {
    const int wrote = ::_write(descriptor_, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    failed_ = wrote <= 0;
    if (!failed_) done += static_cast<std::size_t>(wrote);
  }
  return Opened() && !failed_;
}

RegularFileWrite NewFile::Commit() {
  if (!Opened()) return RegularFileWrite::CannotOpen;
  const bool closed = ::_close(descriptor_) == 0;
  // Marks the file as closed, so the destructor does not close it again and a second Commit
  // answers CannotOpen.
  descriptor_ = -1;
  if (failed_ || !closed) return RegularFileWrite::WriteFailed;
  if (folder_.KindOf(finalName_) == EntryKind::Other) return RegularFileWrite::NotRegular;
  const fs::path final = folder_.Path() / fs::path(finalName_);
  if (!::MoveFileExW(Path().c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING)) return RegularFileWrite::CannotOpen;
  committed_ = true;
  return RegularFileWrite::Written;
}

#else

namespace {

#if defined(O_PATH)
// Such a handle serves as a base for the *at calls and for fstat, and needs no read permission on
// the folder. O_CLOEXEC keeps it out of programs started later.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

FileIdentity IdentityOfStat(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::unique_ptr<OutputFolder> OutputFolder::Open(const fs::path& folder) {
  const int handle = ::open(folder.c_str(), kFolderFlags);
  if (handle < 0) return nullptr;
  return std::unique_ptr<OutputFolder>(new OutputFolder(handle, folder));
}

OutputFolder::~OutputFolder() { ::close(handle_); }

// Asks the open handle, not the path, so the answer stays with the same folder even if it is
// renamed.
std::optional<FileIdentity> OutputFolder::Identity() const {
  struct stat st {};
  if (::fstat(handle_, &st) != 0) return std::nullopt;
  return IdentityOfStat(st);
}

// Works on a duplicate of handle_, because each step closes the descriptor it leaves and the
// folder's own handle must stay open. The folder itself is compared first, then its parents.
bool OutputFolder::LiesIn(const std::vector<FileIdentity>& folders) const {
  // Up through "..", which leads to where the folder really is, whatever its path was.
  int current = ::fcntl(handle_, F_DUPFD_CLOEXEC, 0);
  for (int depth = 0; current >= 0 && depth < 4096; ++depth) {
    struct stat st {};
    if (::fstat(current, &st) != 0) break;
    const FileIdentity id = IdentityOfStat(st);
    for (const FileIdentity& folder : folders) {
      if (folder == id) {
        ::close(current);
        return true;
      }
    }
    const int parent = ::openat(current, "..", kFolderFlags);
    ::close(current);
    current = parent;
    struct stat up {};
    // At the root ".." leads back to the same folder, so the identity repeats. In that case
    // current is still open and is closed below; after a failed openat it is -1.
    if (current < 0 || ::fstat(current, &up) != 0 || IdentityOfStat(up) == id) break;  // the root
  }
  if (current >= 0) ::close(current);
  return false;
}

EntryKind OutputFolder::KindOf(std::string_view name) const {
  struct stat st {};
  // The string copy supplies the terminating zero that a string_view does not promise. A name that
  // is not a plain entry is reported as absent without touching the disk.
  if (!IsPlainEntryName(name) || ::fstatat(handle_, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return EntryKind::Absent;
  }
  if (S_ISLNK(st.st_mode)) return EntryKind::Link;
  return S_ISREG(st.st_mode) ? EntryKind::Regular : EntryKind::Other;
}

bool OutputFolder::Remove(std::string_view name) const {
  const EntryKind kind = KindOf(name);
  if (kind == EntryKind::Absent) return true;
  if (kind == EntryKind::Other) return false;
  // The entry may vanish between the check and this call, so ENOENT is a success too.
  return ::unlinkat(handle_, std::string(name).c_str(), 0) == 0 || errno == ENOENT;
}

NewFile::NewFile(const OutputFolder& folder, std::string finalName, Lasting lasting)
    : folder_(folder), finalName_(std::move(finalName)), lasting_(lasting) {
  if (!IsPlainEntryName(finalName_)) return;
  // A file left by an earlier process with the same id can hold the name. EEXIST therefore moves
  // on to the next counter value, while another error ends the loop, since a new name would not
  // cure it.
  for (int attempt = 0; descriptor_ < 0 && attempt < 100; ++attempt) {
    tempName_ = TempNameFor(finalName_);
    // O_EXCL makes sure the file is newly created, never one that was already there. The mode 0666
    // is narrowed by the process's umask.
    descriptor_ = ::openat(folder_.handle_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EEXIST) break;
  }
}

NewFile::~NewFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!committed_ && !tempName_.empty()) ::unlinkat(folder_.handle_, tempName_.c_str(), 0);
}

// With 10 bytes, if the first call takes 6, done becomes 6 and the next call offers the last 4. A
// call interrupted by a signal is repeated with done unchanged.
bool NewFile::Write(std::string_view bytes) {
  for (std::size_t done = 0; Opened() && !failed_ && done < bytes.size();) {
    const ssize_t wrote = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    failed_ = wrote <= 0;
    if (!failed_) done += static_cast<std::size_t>(wrote);
  }
  return Opened() && !failed_;
}

RegularFileWrite NewFile::Commit() {
  if (!Opened()) return RegularFileWrite::CannotOpen;
  // On the disk before it takes the final name: a report is whole or absent, crash or not.
  const bool synced = lasting_ == Lasting::ForThisRun || ::fsync(descriptor_) == 0;
  // Runs even when the sync failed, so the descriptor is released either way. Its result counts
  // because close can still report a write error.
  const bool closed = ::close(descriptor_) == 0;
  descriptor_ = -1;
  if (failed_ || !synced || !closed) return RegularFileWrite::WriteFailed;
  if (folder_.KindOf(finalName_) == EntryKind::Other) return RegularFileWrite::NotRegular;
  if (::renameat(folder_.handle_, tempName_.c_str(), folder_.handle_, finalName_.c_str()) != 0) {
    // A folder may have taken the final name since the check above; it is then reported just as
    // the check would have done.
    return errno == EISDIR || errno == ENOTDIR ? RegularFileWrite::NotRegular : RegularFileWrite::CannotOpen;
  }
  // The temporary name no longer exists after the rename, so the destructor must not try to delete
  // it.
  committed_ = true;
  return RegularFileWrite::Written;
}

#endif

// The early check saves writing bytes that could not be put in place; Commit checks again because
// the entry may change meanwhile.
RegularFileWrite OutputFolder::Replace(std::string_view name, std::string_view bytes, Lasting lasting) const {
  if (KindOf(name) == EntryKind::Other) return RegularFileWrite::NotRegular;
  NewFile file(*this, std::string(name), lasting);
  if (!file.Opened()) return RegularFileWrite::CannotOpen;
  if (!file.Write(bytes)) return RegularFileWrite::WriteFailed;
  return file.Commit();
}

RegularFileWrite OutputFolder::ReplaceWithCopy(std::string_view name, const fs::path& source) const {
  if (KindOf(name) == EntryKind::Other) return RegularFileWrite::NotRegular;
  // Opened before the new file, so an unreadable source leaves no temporary file behind.
  std::ifstream in(source, std::ios::binary);
  if (!in) return RegularFileWrite::CannotOpen;
  NewFile file(*this, std::string(name));
  if (!file.Opened()) return RegularFileWrite::CannotOpen;
  std::string block(1 << 16, '\0');
  // The last read usually fails for want of a full block, yet gcount still tells what arrived. A
  // source of 70000 bytes gives 65536 and then 4464.
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !file.Write(std::string_view(block.data(), got))) return RegularFileWrite::WriteFailed;
  }
  // Tells a read error from the normal end of the file; without it a shortened copy would be
  // committed.
  if (in.bad()) return RegularFileWrite::WriteFailed;
  return file.Commit();
}

RegularFileWrite WriteRegularFile(const fs::path& path, std::string_view bytes, Lasting lasting) {
  const fs::path name = path.filename();
  // A path that ends in a separator, such as "out/", has no file name. A bare "a.txt" has no
  // parent and is written to the current folder.
  if (name.empty()) return RegularFileWrite::NotRegular;
  const auto folder = OutputFolder::Open(path.has_parent_path() ? path.parent_path() : fs::path("."));
  if (!folder) return RegularFileWrite::CannotOpen;
  const std::u8string text = name.u8string();
  return folder->Replace(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), bytes, lasting);
}

}  // namespace varnel::platform
