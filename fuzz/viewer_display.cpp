// One management XML shown as the viewer shows it: read from a medium within the viewer's
// limits, validated (every shipped DTD lies beside it, and an internal subset serves as
// well), its documents' paths added and transformed through the shipped style sheet of its
// name and version. The first byte of the input chooses the file's name and kind of set;
// the rest is the file. The medium holds the documents of the sample sets.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "platform/hooks.h"
#include "platform/splitters.h"
#include "viewer/medium_paths.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_display.h"
#include "viewer/xml_select.h"

namespace {

namespace fs = std::filesystem;

struct Shown {
  const char* kind;
  const char* folder;  // below the medium root
  const char* name;
};

constexpr Shown kShown[] = {
    {"C", "", "INDEX_C.XML"},          {"C", "PLAN", "PLAN.XML"},           {"C", "MEET", "MEET.XML"},
    {"C", "OTHRS", "OTHRS.XML"},       {"C", "REGISTER", "REGISTER.XML"},   {"C", "PHOTO", "PHOTO.XML"},
    {"C", "DRAWINGS", "DRAWINGS.XML"}, {"D", "", "INDEX_D.XML"},            {"D", "REPORT", "REPORT.XML"},
    {"D", "DRAWING", "DRAWING.XML"},   {"D", "BORING", "BORING.XML"},       {"D", "BORING/TEST", "GRNDTST.XML"},
    {"D", "BORING/PIC", "COREPIC.XML"}, {"D", "BORING/OTHRS", "OTHRFLS.XML"}, {"D", "SURVEY", "SURVEY.XML"},
    {"D", "SURVEY/KITEN", "SURV_KTN.XML"}, {"D", "SURVEY/DOC", "SURV_DOC.XML"}, {"D", "OPENREP", "OPENREP.XML"},
};

struct Stage {
  fs::path medium;
  fs::path work;
  std::vector<std::string> rowsC, rowsD;  // ManageXMLList.csv, by kind
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// The documents (not the management files) of a sample medium, copied into the medium.
void CopyDocuments(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".DTD") continue;
    bool managementFile = false;
    for (const Shown& shown : kShown) managementFile = managementFile || entry.path().filename() == shown.name;
    if (managementFile) continue;
    const fs::path target = to / entry.path().lexically_relative(from);
    fs::create_directories(target.parent_path());
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto& scratch = varnel::fuzz::Scratch::Get();
  Stage& stage = TheStage();
  stage.medium = scratch.path() / "medium";
  stage.work = scratch.path() / "work";
  fs::create_directories(stage.work);
  const fs::path samples(VARNEL_SAMPLES_DIR);
  for (const char* sample : {"construction-folders/medium", "construction-drawings/medium", "design-d06-real/medium",
                             "design-boring/medium", "design-survey/medium", "design-openrep/1"}) {
    CopyDocuments(samples / sample, stage.medium);
  }
  for (const Shown& shown : kShown) {
    const fs::path folder = stage.medium / shown.folder;
    fs::create_directories(folder);
    for (const auto& dtd : fs::directory_iterator(VARNEL_DTD_DIR)) {
      if (dtd.path().extension() == ".DTD") {
        fs::copy_file(dtd.path(), folder / dtd.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
  }
  const auto lines = varnel::platform::ReadTextLines(fs::path(VARNEL_QUILLMAR_DIR) / "ManageXMLList.csv");
  if (!lines) std::abort();
  for (const std::string& line : *lines) {
    const auto fields = varnel::viewer::TableFields(line);
    if (fields.empty()) continue;
    if (fields.front() == "C") stage.rowsC.push_back(line);
    if (fields.front() == "D") stage.rowsD.push_back(line);
  }
  // Boxes take their default answer; nothing waits for a user.
  varnel::platform::SetMessageBoxHook([](const varnel::platform::MessageBoxRequest& r) { return r.defaultResult; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::viewer;
  if (size == 0) return 0;
  Stage& stage = TheStage();
  const Shown& shown = kShown[data[0] % (sizeof kShown / sizeof kShown[0])];
  const fs::path file = varnel::fuzz::Scratch::Get().Write(std::string("medium/") + shown.folder + "/" + shown.name,
                                                          varnel::fuzz::AsText(data + 1, size - 1));
  const std::u8string root = stage.medium.u8string();
  const std::u8string path = file.u8string();
  const std::u8string folder = file.parent_path().u8string();
  const std::string rootText(root.begin(), root.end());
  MediumXml xml = LoadMediumXml(MediumFiles(rootText), std::string(path.begin(), path.end()));
  if (!xml.parsed.ok()) return 0;
  const DisplayRequest request{VARNEL_QUILLMAR_DIR, shown.kind, *shown.kind == 'C' ? stage.rowsC : stage.rowsD, std::string(folder.begin(), folder.end()),
                               rootText, stage.work};
  try {
    ConvertForDisplay(std::move(xml.parsed.document), std::string(path.begin(), path.end()), request);
  } catch (const std::runtime_error&) {
    // A page that cannot be made is told to the user; nothing more to see here.
  }
  return 0;
}
