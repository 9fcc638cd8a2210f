// A checker plug-in for the engine's tests. The XML path carries what to answer:
//   "<path>|<status>|<findings to add>"  answers <status> and advances the count;
//   "<path>|echo"                         answers the slots it received;
//   "<path>|fail"                         returns a failed call;
//   "<path>|fail|<reason>"                the same with its reason in the status;
//   "<path>|row|<store file>"             appends a row to that result store and answers
//                                         how many calls this load of the library served.
// An existence export returns 1 (cancelled) when its first list contains "cancel".
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/int_text.h"
#include "shared/plugin_abi.h"
#include "shared/result_store.h"

namespace {

void SetStatus(VarnelCall* call, const std::string& text) {
  std::snprintf(call->status, VARNEL_STATUS_SIZE, "%s", text.c_str());
}

int32_t Parse(VarnelCall* call, const char* exportName) {
  const std::string path = call->xmlPath;
  const auto bar = path.find('|');
  if (bar == std::string::npos) {
    SetStatus(call, "");
    return 0;
  }
  const std::string rest = path.substr(bar + 1);
  if (rest == "fail") return -1;
  if (rest.rfind("fail|", 0) == 0) {
    SetStatus(call, rest.substr(5));
    return -1;
  }
  if (rest.rfind("row|", 0) == 0) {
    static int served = 0;
    auto store = varnel::shared::ResultStoreWriter::Open(rest.substr(4));
    varnel::shared::ErrDataRow row;
    row.mno = call->mediaNo;
    row.fname = "PLAN\\PLAN.XML";
    row.err = 1;
    if (!store || !store->Append(row) || !store->Commit()) return -1;
    SetStatus(call, std::to_string(++served));
    return 0;
  }
  if (rest == "echo") {
    SetStatus(call, std::string("export=") + exportName + ";kind=" + call->kind + ";extra=" + call->extra +
                        ";mno=" + std::to_string(call->mediaNo) + ";edition=" + call->edition +
                        ";limit=" + std::to_string(call->errLimit) + ";count=" + std::to_string(call->errCount));
    return 0;
  }
  const auto bar2 = rest.find('|');
  SetStatus(call, rest.substr(0, bar2));
  if (bar2 != std::string::npos) call->errCount += varnel::platform::ParseInt(rest.substr(bar2 + 1)).value_or(0);
  if (rest.find("limit") != std::string::npos) call->errLimit = 9999;
  return 0;
}

int32_t Exists(VarnelCall* call) {
  if (std::strstr(call->folderLists[0], "fail")) return -1;
  call->errCount += 1;
  return std::strstr(call->folderLists[0], "cancel") ? 1 : 0;
}

}  // namespace

extern "C" {
#ifdef VARNEL_TEST_OTHER_ABI
// Built once more as a plug-in of another interface version, which no call may reach.
VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION + 1; }
#else
VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }
#endif
VARNEL_EXPORT int32_t MSXMLParsingPlan(VarnelCall* call) { return Parse(call, "MSXMLParsingPlan"); }
VARNEL_EXPORT int32_t MSXMLParsingPhoto(VarnelCall* call) { return Parse(call, "MSXMLParsingPhoto"); }
VARNEL_EXPORT int32_t MSXMLParsingReport(VarnelCall* call) { return Parse(call, "MSXMLParsingReport"); }
VARNEL_EXPORT int32_t MSXMLParsingDrawing(VarnelCall* call) { return Parse(call, "MSXMLParsingDrawing"); }
VARNEL_EXPORT int32_t MSXMLParsingRegister(VarnelCall* call) { return Parse(call, "MSXMLParsingRegister"); }
VARNEL_EXPORT int32_t MSXMLParsingBoring(VarnelCall* call) { return Parse(call, "MSXMLParsingBoring"); }
VARNEL_EXPORT int32_t FileExistsCheckPlan(VarnelCall* call) { return Exists(call); }
VARNEL_EXPORT int32_t FileExistsCheckPhoto(VarnelCall* call) {
  // Echo the second list through the count so the slot order can be tested.
  call->errCount = static_cast<int32_t>(std::strlen(call->folderLists[1]));
  return 0;
}
// The number of media and the list's length through the count.
VARNEL_EXPORT int32_t FileExistsCheckDraw(VarnelCall* call) {
  call->errCount = call->mediaCount * 1000 + static_cast<int32_t>(std::strlen(call->folderLists[0]));
  return 0;
}
VARNEL_EXPORT int32_t FileExistsCheckDrawS(VarnelCall* call) { return FileExistsCheckDraw(call); }
VARNEL_EXPORT int32_t FileExistsCheckDrawF(VarnelCall* call) { return Exists(call); }
VARNEL_EXPORT int32_t FileExistsCheckRep(VarnelCall* call) {
  call->errCount = static_cast<int32_t>(std::strlen(call->folderLists[1]));
  return 0;
}
}
