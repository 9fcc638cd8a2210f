#pragma once
// Counts the SQLite database files the process opens while it lives: an SQLite file system
// of its own, made the default, that hands every call to the one it stands in front of.
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace varnel::testing {

class StoreOpens {
 public:
  StoreOpens() {
    real_ = sqlite3_vfs_find(nullptr);
    counting_ = *real_;
    counting_.zName = "varnel-counting";
    counting_.xOpen = &Open;
    current_ = this;
    EXPECT_EQ(sqlite3_vfs_register(&counting_, 1), SQLITE_OK);
  }
  ~StoreOpens() {
    sqlite3_vfs_unregister(&counting_);
    sqlite3_vfs_register(real_, 1);
    current_ = nullptr;
  }
  StoreOpens(const StoreOpens&) = delete;
  StoreOpens& operator=(const StoreOpens&) = delete;

  // Database files opened so far (their journals not counted).
  int count() const { return count_; }

 private:
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0) ++current_->count_;
    return current_->real_->xOpen(current_->real_, name, file, flags, outFlags);
  }
  static inline StoreOpens* current_ = nullptr;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs counting_{};
  int count_ = 0;
};

}  // namespace varnel::testing
