#pragma once
// The outside scan of a medium. It examines the management XMLs of the kinds that
// XMLKanriList.CSV lists for the medium's management files (INDEX_C.XML, INDEX_D.XML), as
// they lie on the medium: each must be well-formed within the parser's limits, and the DTD
// its DOCTYPE names must lie beside it. The numbered data files of a series (the boring
// logs, the soil tests) are examined for their well-formedness only: a missing DTD of theirs
// is the check's own finding. Every other file (the originals a deliverable holds, say) is
// left alone. Each file is streamed: memory stays a few buffers whatever its size.
// With a copy folder, each file read to its end as well-formed XML is also left there as it
// was read (the layout of shared::scan), so that the check stages what was scanned instead
// of reading the medium again.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/kanri_list.h"
#include "platform/xml.h"

namespace varnel::morvath {

struct ScanFinding {
  std::string file;    // relative to the medium, Windows form
  std::string reason;  // Japanese
};

std::vector<ScanFinding> ScanMedium(const std::filesystem::path& medium, const std::vector<engine::KanriListRow>& table,
                                    const platform::XmlLimits& limits = {},
                                    const std::filesystem::path& copyFolder = {});

// The log: "1" when nothing was found, else "0" and one line per file (UTF-8 in, CP932 out).
std::string LogText(const std::vector<ScanFinding>& findings);

}  // namespace varnel::morvath
