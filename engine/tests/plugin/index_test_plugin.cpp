// Stands in for the management-file checkers in the engine's tests. The test sets:
//   VARNEL_INDEX_TEST_WORK    the work folder; every call appends its slots to calls.txt
//                             there and records the work copy's leaf elements in
//                             MasterIdxData.BIN (first call) or WorkIdxData.BIN (later).
//                             The DTDs lying in the work folder go to dtds.txt, a line
//                             each call ("INDE_C05.DTD;INDE_C06.DTD").
//   VARNEL_INDEX_TEST_STATUS  the status to answer ("" when unset).
#include <algorithm>
#include <filesystem>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "shared/plugin_abi.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Each <name>value</name> of the file, in document order, as 2048-byte records.
void WriteIdxData(const std::string& xml, const std::string& target) {
  std::ifstream in(xml, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    const std::string name = text.substr(at + 1, close - at - 1);
    if (name.empty() || name[0] == '/' || name[0] == '?' || name[0] == '!' || name.find(' ') != std::string::npos) {
      continue;
    }
    const std::size_t end = text.find("</" + name + ">", close);
    if (end == std::string::npos || text.find('<', close + 1) != end) continue;
    char record[2048] = {};
    std::memcpy(record, name.data(), std::min<std::size_t>(name.size(), 1023));
    const std::string value = text.substr(close + 1, end - close - 1);
    std::memcpy(record + 1024, value.data(), std::min<std::size_t>(value.size(), 1023));
    out.write(record, sizeof record);
  }
}

int32_t Parse(VarnelCall* call, const char* exportName) {
  const std::string work = Env("VARNEL_INDEX_TEST_WORK");
  if (!work.empty()) {
    std::ofstream log(work + "/calls.txt", std::ios::app);
    log << exportName << ";" << call->xmlPath << ";" << call->mediaNo << ";" << call->extra << "\n";
    std::vector<std::string> dtds;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DTD") == 0) dtds.push_back(name);
    }
    std::sort(dtds.begin(), dtds.end());
    std::ofstream seen(work + "/dtds.txt", std::ios::app);
    for (std::size_t i = 0; i < dtds.size(); ++i) seen << (i == 0 ? "" : ";") << dtds[i];
    seen << "\n";
    std::ifstream master(work + "/MasterIdxData.BIN");
    WriteIdxData(work + "/" + call->xmlPath, work + (master ? "/WorkIdxData.BIN" : "/MasterIdxData.BIN"));
  }
  std::snprintf(call->status, VARNEL_STATUS_SIZE, "%s", Env("VARNEL_INDEX_TEST_STATUS").c_str());
  return 0;
}

}  // namespace

extern "C" {
VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }
VARNEL_EXPORT int32_t MSXMLParsingIndexC(VarnelCall* call) { return Parse(call, "MSXMLParsingIndexC"); }
VARNEL_EXPORT int32_t MSXMLParsingIndexD(VarnelCall* call) { return Parse(call, "MSXMLParsingIndexD"); }
}
