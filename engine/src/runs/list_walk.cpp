// The walk over one document list of the work folder.
#include "list_walk.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/required_table.h"
#include "engine/result_grids.h"
#include "platform/medium_file.h"
#include "platform/upper_case.h"
#include "shared/work_record.h"

namespace varnel::engine::runs {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Components(const std::string& windowsPath) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : windowsPath) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

bool WalkListFile(Engine& engine, const ListLayout& layout, bool& mediumPresent, int mediaNo,
                  const std::string& runText, const CheckListedFile& check) {
  EngineState& st = engine.state;
  const fs::path list = engine.WorkPath(layout.fileName);
  std::error_code ec;
  if (!fs::is_regular_file(list, ec)) return true;
  // The lists are small (one record per listed document); reading them whole keeps no
  // file open while the user is asked for a medium.
  const auto records = shared::ReadRecords(list, layout.recordSize);
  if (!records) return true;
  const auto foundOf = [&](const std::vector<std::uint8_t>& record) {
    return shared::GetInt32(record, layout.foundOffset);
  };
  if (std::none_of(records->begin(), records->end(), [&](const auto& r) { return foundOf(r) == mediaNo; }))
    return true;

  const int count = static_cast<int>(records->size());
  engine.Ui().SetProgress(kChecking, runText, "", 0, count);
  for (const auto& record : *records) {
    engine.Ui().KeepResponsive();
    if (st.CancelFlag) return false;
    if (!mediumPresent) {
      AskForOtherMedium(engine, mediaNo);
      if (st.CancelFlag) return false;
      mediumPresent = true;
    }
    if (foundOf(record) != mediaNo) continue;
    const std::string listed = shared::GetText(record, layout.nameOffset, layout.nameSize);
    if (listed.empty()) continue;  // nothing is listed; the existence check said so already
    try {
      check(listed, count);
    } catch (const RequiredTableError& e) {
      // No file of the list can be checked: the run fails as for a checker that cannot be
      // called (unattended it stops; the desktop program says so and goes on).
      ReportFailure(engine, e.what());
      if (engine.IsBatch()) st.CancelFlag = true;
      return false;
    } catch (const std::exception&) {
      AddFileStrcFinding(engine, {std::string(ids::kDocumentCheckFailed), {listed}});
    }
  }
  return !st.CancelFlag;
}

fs::path MediaFilePath(const Engine& engine, const std::string& folder, const std::string& listed) {
  const std::vector<std::string> parts = Components(listed);
  const bool leaves = parts.empty() || std::any_of(parts.begin(), parts.end(), [](const std::string& p) {
                        return p == "." || p == ".." || p.find(':') != std::string::npos;
                      });
  if (leaves) throw std::runtime_error("listed path outside its folder");
  std::string rel = folder;
  for (const std::string& part : parts) rel += "\\" + part;
  // Only a regular file inside the medium is handed to a check.
  const platform::MediumFile file =
      platform::FindMediumFile(fs::path(engine.state.MediaRoot), rel, &engine.state.mediumListing);
  if (!file.ok()) throw std::runtime_error("listed file is not a regular file of the medium");
  return file.path;
}

std::string ListedExtension(const std::string& listed) {
  const std::string name = ListedFileName(listed);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : platform::AsciiUpperCase(name.substr(dot));
}

std::string ListedFileName(const std::string& listed) {
  const auto cut = listed.find_last_of("\\/");
  return cut == std::string::npos ? listed : listed.substr(cut + 1);
}

}  // namespace varnel::engine::runs
