#pragma once
// Single-instance lock by name ("Varnel", "Pravik_Viewer"), scoped to the user.
#include <memory>
#include <string>
#include "platform/export.h"

namespace varnel::platform {

class VARNEL_PLATFORM_API SingleInstanceLock {
 public:
  // Null when another process of this user holds the lock of that name.
  // Throws std::runtime_error (Japanese text) when the lock file cannot be had at all.
  static std::unique_ptr<SingleInstanceLock> TryAcquire(const std::string& name);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

 private:
  explicit SingleInstanceLock(int fd);
  int fd_;
};

}  // namespace varnel::platform
