#include "runtime/export_guard.h"

#include <exception>

#include "runtime/parse_frame.h"

namespace varnel::runtime {

std::int32_t GuardExport(VarnelCall* call, const std::function<std::int32_t(VarnelCall*)>& body) {
  if (!call) return kExportFailed;
  try {
    return body(call);
  } catch (const std::exception& e) {
    SetCallStatus(call, e.what());
  } catch (...) {
    SetCallStatus(call, "不明なエラーが発生しました。");
  }
  return kExportFailed;
}

}  // namespace varnel::runtime
