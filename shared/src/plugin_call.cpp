/*
 * Prepares the VarnelCall handed to a plug-in and carries status text through its fixed-size
 * buffer, written by SetStatus and read by StatusText.
 */
#include "shared/plugin_call.h"

#include <cstring>

namespace varnel::shared {

void SetStatus(VarnelCall* call, std::string_view utf8) {
  if (call == nullptr) return;
  std::size_t n = utf8.size();
  if (n > VARNEL_STATUS_SIZE - 1) {
    // One byte is reserved for the terminator; utf8[n] is now the first byte left out.
    n = VARNEL_STATUS_SIZE - 1;
    // Step back over continuation bytes so no character is split.
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(call->status, utf8.data(), n);
  call->status[n] = '\0';
}

std::string StatusText(const VarnelCall& call) {
  // The search is bounded, so a status without a terminator yields the whole buffer.
  const void* end = std::memchr(call.status, '\0', VARNEL_STATUS_SIZE);
  std::size_t n = end ? static_cast<const char*>(end) - call.status : VARNEL_STATUS_SIZE;
  return std::string(call.status, n);
}

VarnelCall MakeCall(const CallSlots& slots) {
  VarnelCall call{};
  call.abiVersion = VARNEL_ABI_VERSION;
  // The call borrows the slots' strings: slots must outlive it, with those strings unchanged.
  call.xmlPath = slots.xmlPath.c_str();
  call.mediaNo = slots.mediaNo;
  call.mediaCount = slots.mediaCount;
  call.kind = slots.kind.c_str();
  call.extra = slots.extra.c_str();
  call.edition = slots.edition.c_str();
  for (int i = 0; i < VARNEL_FOLDER_LISTS; ++i) call.folderLists[i] = slots.folderLists[i].c_str();
  call.errLimit = slots.errLimit;
  call.errCount = slots.errCount;
  call.status[0] = '\0';
  return call;
}

}  // namespace varnel::shared
