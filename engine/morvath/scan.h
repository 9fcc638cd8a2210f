#pragma once
// The outside scan of a medium on its own, when no verdict of the check was handed over: it
// examines the files engine/management_scan.h names, each streamed, so memory stays a few
// buffers whatever its size. With a copy folder, each file read to its end as well-formed
// XML is also left there as it was read (the layout of shared::scan), so that the check
// stages what was scanned instead of reading the medium again.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/kanri_list.h"
#include "engine/management_scan.h"
#include "platform/xml.h"

namespace varnel::morvath {

using engine::LogText;
using engine::ScanFinding;
using engine::StreamRefusal;

std::vector<ScanFinding> ScanMedium(const std::filesystem::path& medium, const std::vector<engine::KanriListRow>& table,
                                    const platform::XmlLimits& limits = {},
                                    const std::filesystem::path& copyFolder = {});

}  // namespace varnel::morvath
