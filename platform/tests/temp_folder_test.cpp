/*
 * Checks which folders are taken for temporary files, which are refused, and how the
 * single-instance locks inside them behave. The tests steer the lookup through VARNEL_TEMP and
 * XDG_RUNTIME_DIR, which EnvValue sets for one scope and then puts back, mostly with paths below a
 * ScratchDir. ModeOf reads the permission bits of what the calls made. The environment belongs to
 * the whole process, so an EnvValue has to stay in scope for as long as the calls that depend on
 * it.
 */
#include "platform/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/single_instance.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Sets or clears an environment variable for one scope.
class EnvValue {
 public:
  EnvValue(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change below, since the pointer from getenv may not survive setenv or
    // unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that was unset before goes back to being unset, not to an empty string.
  ~EnvValue() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Held as a pointer, not copied, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Uses lstat, so a symbolic link reports its own mode and not its target's. If the call fails, the
// zeroed struct gives 0, which cannot match the expected 0700.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(TempFolder, OverrideIsCheckedLikeAnyOther) {
  struct Case {
    const char* label;
    std::function<fs::path(const fs::path& base)> prepare;  // returns the VARNEL_TEMP value
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"created when missing", [](auto& b) { return b / "new/temp"; }, true},
      {"created in its existing parent", [](auto& b) { return b / "temp"; }, true},
      {"existing private folder", [](auto& b) { fs::create_directory(b / "t"); fs::permissions(b / "t", fs::perms::owner_all); return b / "t"; }, true},
      {"readable by others", [](auto& b) { fs::create_directory(b / "t"); fs::permissions(b / "t", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec); return b / "t"; }, false},
      {"writable by the group", [](auto& b) { fs::create_directory(b / "t"); fs::permissions(b / "t", fs::perms::owner_all | fs::perms::group_write); return b / "t"; }, false},
      {"a link to a private folder", [](auto& b) { fs::create_directory(b / "t"); fs::permissions(b / "t", fs::perms::owner_all); fs::create_directory_symlink(b / "t", b / "l"); return b / "l"; }, false},
      {"a file", [](auto& b) { testing::WriteBytes(b / "f", "x"); return b / "f"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new base for each case, because several of them create the same name "t".
    ScratchDir base;
    fs::path folder = c.prepare(base.path());
    EnvValue env("VARNEL_TEMP", folder.string());
    if (c.accepted) {
      EXPECT_EQ(UserTempFolder(), folder);
      EXPECT_EQ(ModeOf(folder), 0700u);
      EXPECT_EQ(UserTempFolderText(), folder.string() + "/");
    } else {
      try {
        UserTempFolder();
        ADD_FAILURE() << "accepted " << folder;
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("一時フォルダ"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(TempFolder, RuntimeFolderWhenPrivateElsePerUserTmp) {
  ScratchDir runtime;
  // Cleared so that an override set in the surrounding environment cannot decide the result.
  EnvValue noOverride("VARNEL_TEMP", std::nullopt);
  {
    fs::permissions(runtime.path(), fs::perms::owner_all);
    EnvValue env("XDG_RUNTIME_DIR", runtime.path().string());
    fs::path folder = UserTempFolder();
    EXPECT_EQ(folder.parent_path(), runtime.path());  // a folder of our own inside it
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(UserTempFolder(), folder);  // stable
  }
  const fs::path perUser = "/tmp/varnel-" + std::to_string(::getuid());
  for (std::optional<std::string> bad : {std::optional<std::string>(std::nullopt), std::optional<std::string>("relative"),
                                         std::optional<std::string>(runtime.path().string())}) {
    // Mode 0701 matters to the third value only: an absolute, existing runtime folder that others
    // may enter is passed over just like an unset or a relative one.
    fs::permissions(runtime.path(), fs::perms::owner_all | fs::perms::others_exec);
    EnvValue env("XDG_RUNTIME_DIR", bad);
    EXPECT_EQ(UserTempFolder(), perUser);
  }
}

// A program's own sub-folder is private like the folder itself; a link planted in its
// place, or a folder others may enter, is refused rather than used.
TEST(TempFolder, SubFolderIsPrivateAndNeverALink) {
  ScratchDir temp;
  EnvValue env("VARNEL_TEMP", (temp / "t").string());
  const fs::path made = UserTempSubFolder("Quillmar");
  EXPECT_EQ(made, UserTempFolder() / "Quillmar");
  EXPECT_EQ(ModeOf(made), 0700u);
  EXPECT_EQ(UserTempSubFolder("Quillmar"), made);  // an existing private folder is kept

  fs::create_directories(temp / "elsewhere");
  fs::create_directory_symlink(temp / "elsewhere", UserTempFolder() / "Linked");
  EXPECT_THROW(UserTempSubFolder("Linked"), std::runtime_error);
  fs::create_directory(UserTempFolder() / "Open");
  // The mode is set in a second step because the umask would take bits away from a newly created
  // folder.
  fs::permissions(UserTempFolder() / "Open", fs::perms::all);
  EXPECT_THROW(UserTempSubFolder("Open"), std::runtime_error);
}

TEST(SingleInstance, OneHolderPerNameAndUser) {
  ScratchDir temp;
  EnvValue env("VARNEL_TEMP", (temp / "t").string());
  auto first = SingleInstanceLock::TryAcquire("Varnel");
  ASSERT_NE(first, nullptr);
  // Refused even within the same process, which a lock owned per process, such as a POSIX record
  // lock, would not do.
  EXPECT_EQ(SingleInstanceLock::TryAcquire("Varnel"), nullptr);
  auto viewer = SingleInstanceLock::TryAcquire("Pravik_Viewer");  // another name is free
  EXPECT_NE(viewer, nullptr);
  auto odd = SingleInstanceLock::TryAcquire("../a/b c");  // stays a file in the folder
  EXPECT_NE(odd, nullptr);
  // Seen from the folder "t", the name taken as a path would lead to temp/a, so nothing may appear
  // there.
  EXPECT_FALSE(fs::exists(temp / "a"));
  first.reset();
  EXPECT_NE(SingleInstanceLock::TryAcquire("Varnel"), nullptr);  // released with its holder
}

TEST(SingleInstance, HeldAcrossProcesses) {
  ScratchDir temp;
  EnvValue env("VARNEL_TEMP", (temp / "t").string());
  auto lock = SingleInstanceLock::TryAcquire("Varnel");
  ASSERT_NE(lock, nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child inherits a copy of the held lock and must still be refused. It reports through its
    // exit code and leaves by _exit, so that neither destructors nor the rest of the test run
    // happen twice.
    bool refused = SingleInstanceLock::TryAcquire("Varnel") == nullptr;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace varnel::platform
