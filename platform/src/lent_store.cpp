/*
 * Holds one process-wide loan: an open connection and the normalised path of its file, both under
 * one mutex. A later loan replaces the earlier one.
 */
#include "platform/lent_store.h"

#include <mutex>

namespace varnel::platform {
namespace {

struct Loan {
  std::mutex mutex;
  std::filesystem::path file;
  void* connection = nullptr;
};

Loan& TheLoan() {
  static Loan loan;
  return loan;
}

}  // namespace

void LendResultStore(const std::filesystem::path& file, void* connection) {
  Loan& loan = TheLoan();
  const std::lock_guard lock(loan.mutex);
  // A null connection ends the loan, so the path is cleared with it.
  loan.file = connection ? file.lexically_normal() : std::filesystem::path();
  loan.connection = connection;
}

void* LentResultStore(const std::filesystem::path& file) {
  Loan& loan = TheLoan();
  const std::lock_guard lock(loan.mutex);
  if (loan.connection == nullptr) return nullptr;
  if (file.lexically_normal() == loan.file) return loan.connection;
  // The same file by another spelling (a link in the temporary folder's path, say).
  std::error_code ec;
  // If the comparison fails, as for a missing file, it yields false and the caller gets null.
  return std::filesystem::equivalent(file, loan.file, ec) ? loan.connection : nullptr;
}

}  // namespace varnel::platform
