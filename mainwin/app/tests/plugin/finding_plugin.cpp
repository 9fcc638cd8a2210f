// A checker plug-in for the program's run tests, installed under the construction
// plug-ins' names. The management file goes through; the plan file gets one finding (a
// required value missing) in the result store of the work folder, as a real checker
// leaves it. Every call is appended to calls.txt in the work folder. With
// VARNEL_TEST_PLAN_CALL=fails the plan call fails, and takes the result store with it, so
// that the run's winding down fails as well.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/temp_folder.h"
#include "shared/plugin_abi.h"
#include "shared/result_store.h"

namespace {

std::filesystem::path WorkFolder() { return varnel::platform::UserTempFolder() / "TMP_C_CHK"; }

void Log(const char* exportName, const VarnelCall* call) {
  std::ofstream(WorkFolder() / "calls.txt", std::ios::app) << exportName << ";" << call->xmlPath << ";"
                                                             << call->mediaNo << "\n";
}

int32_t PassIndex(VarnelCall* call) {
  try {
    Log("MSXMLParsingIndexC", call);
    call->status[0] = '\0';
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

int32_t PlanWithOneFinding(VarnelCall* call) {
  try {
    Log("MSXMLParsingPlan", call);
    if (const char* mode = std::getenv("VARNEL_TEST_PLAN_CALL"); mode != nullptr && std::strcmp(mode, "fails") == 0) {
      std::error_code ec;
      std::filesystem::remove(WorkFolder() / "ERRDATA.cds", ec);
      return -1;
    }
    auto store = varnel::shared::ResultStoreWriter::Open(WorkFolder() / "ERRDATA.cds");
    if (!store) return -1;
    varnel::shared::ErrDataRow row;
    row.mno = call->mediaNo;
    row.fname = call->xmlPath;
    row.idx = 3;
    row.name = "施工計画書名称";
    row.err = 1;
    if (!store->Append(row) || !store->Commit()) return -1;
    call->errCount += 1;
    call->status[0] = '\0';
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

extern "C" {
VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }
VARNEL_EXPORT int32_t MSXMLParsingIndexC(VarnelCall* call) { return PassIndex(call); }
VARNEL_EXPORT int32_t MSXMLParsingPlan(VarnelCall* call) { return PlanWithOneFinding(call); }
VARNEL_EXPORT int32_t FileExistsCheckPlan(VarnelCall* call) {
  Log("FileExistsCheckPlan", call);
  return 0;
}
}
