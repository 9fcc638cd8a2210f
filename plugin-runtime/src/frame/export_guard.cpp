#include "runtime/export_guard.h"

#include <libxml/xmlerror.h>

#include <exception>

#include "platform/xml.h"
#include "runtime/parse_frame.h"

namespace varnel::runtime {

namespace {

void NoteOutOfMemory(void* ranOut, const xmlError* error) {
  if (error != nullptr && error->code == XML_ERR_NO_MEMORY) *static_cast<bool*>(ranOut) = true;
}

}  // namespace

std::int32_t GuardExport(VarnelCall* call, const std::function<std::int32_t(VarnelCall*)>& body) {
  if (!call) return kExportFailed;
  bool ranOut = false;
  try {
    // Errors of a parse go to the parse; the others of the call come here.
    const platform::XmlErrorScope errors(&ranOut, NoteOutOfMemory);
    const std::int32_t result = body(call);
    if (!ranOut) return result;
    SetCallStatus(call, kXmlOutOfMemoryText);
  } catch (const std::exception& e) {
    SetCallStatus(call, e.what());
  } catch (...) {
    SetCallStatus(call, "不明なエラーが発生しました。");
  }
  return kExportFailed;
}

}  // namespace varnel::runtime
