#pragma once
// The viewer's page of one management file of a medium, made as the viewer makes it when the
// file is chosen: read and validated, its documents found on the medium, the style sheet of
// the construction tables applied and the page written into a work folder.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/splitters.h"
#include "viewer/medium_paths.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_display.h"
#include "viewer/xml_select.h"

namespace varnel::bench {

// The rows of the management-file table of a kind ("C", "D").
inline std::vector<std::string> XmlRowsOfKind(const std::filesystem::path& quillmarFolder, const std::string& kind) {
  std::vector<std::string> rows;
  const auto lines = platform::ReadTextLines(quillmarFolder / "ManageXMLList.csv");
  for (const std::string& line : lines.value()) {
    if (viewer::TableFields(line).front() == kind) rows.push_back(line);
  }
  return rows;
}

// The page, or an empty path when the file does not load. folder is the file's folder
// relative to the medium ("PHOTO"), file its name ("PHOTO.XML"), kind the tables' ("C"); a
// watcher is handed the page as it is written.
inline viewer::DisplayPage MakeViewerPage(const std::filesystem::path& quillmarFolder, const std::filesystem::path& medium,
                                          const std::string& folder, const std::string& file,
                                          const std::filesystem::path& work, const std::string& kind = "C",
                                          viewer::PageWatcher* watcher = nullptr) {
  const std::vector<std::string> rows = XmlRowsOfKind(quillmarFolder, kind);
  const std::filesystem::path xml = medium / folder / file;
  platform::XmlParseResult parsed = viewer::LoadManagementXml(xml);
  if (!parsed.ok()) return {};
  const std::string root = viewer::WithTrailingSeparator(medium.string());
  return viewer::ConvertForDisplay(std::move(parsed.document), xml.string(),
                                   {quillmarFolder, kind, rows, (medium / folder).string(), root, work, watcher});
}

}  // namespace varnel::bench
