/*
 * Answers whether a drawing or photo is known by name, either from the work-file lists or from the
 * elements of a drawing management file. The list lookups share one scan that keeps a missing list
 * (nullopt) apart from a list without the name (false). The management file is parsed into a tree,
 * walked recursively, and its names normalised into a set.
 */
#include "frame/drawing_photo_refs.h"

#include <libxml/tree.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/text_parts.h"
#include "platform/xml.h"
#include "platform/xml_text.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::frame {
namespace {

// Whether the list holds a record of which match is true; nullopt without the list.
template <class Record, class Match>
std::optional<bool> ListHolds(const std::filesystem::path& file, Match match) {
  std::error_code ec;
  // The error code is not looked at, so a failed existence test counts as a missing list.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const auto records = shared::ReadRecordFile<Record>(file);
  return records && std::any_of(records->begin(), records->end(), match);
}

void CollectDrawingFileNames(const xmlNode* node, std::set<std::string>& names) {
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    // libxml2 holds names in UTF-8 whatever the encoding of the file, so the comparison works on
    // plain bytes.
    if (std::string_view(reinterpret_cast<const char*>(child->name)) == "図面ファイル名") {
      // Line breaks and outer blanks go first, then the folder part. A matched element is not
      // searched further, and the set drops duplicates.
      names.insert(platform::FileNamePart(NormaliseDrawingFileName(platform::ElementText(child))));
    } else {
      CollectDrawingFileNames(child, names);
    }
  }
}

}  // namespace

std::string NormaliseDrawingFileName(std::string_view value) {
  std::string kept;
  // Removing the control characters before trimming lets blanks beside a line break reach the end
  // of the text, where Trim can take them. A break inside a name closes up: D0PL, LF, 001Z.P21
  // becomes D0PL001Z.P21.
  for (char c : value)
    if (c != '\t' && c != '\n' && c != '\r') kept.push_back(c);
  return std::string(platform::Trim(kept));
}

std::optional<std::set<std::string>> ListedDrawingFileNames(const std::filesystem::path& xml) {
  platform::XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  const platform::XmlParseResult parsed = platform::ParseXmlFile(xml, options);
  // Memory ran out or the file could not be read: nothing is known of its drawings.
  if (parsed.incomplete) throw std::runtime_error(xml.filename().string() + "を最後まで読み込めませんでした。");
  // An interrupted read has already thrown, so nullopt here does not stand for a partial result.
  if (!parsed.wellFormed || !parsed.document) return std::nullopt;
  std::set<std::string> names;
  // The search begins below the root. A well-formed file without such elements gives an empty set,
  // not nullopt.
  if (const xmlNode* root = xmlDocGetRootElement(parsed.document.get())) CollectDrawingFileNames(root, names);
  return names;
}

std::optional<bool> DrawingListsHoldFileName(const std::filesystem::path& workFolder, std::string_view fileName) {
  const auto named = [&](const shared::DrawingFileRecord& r) { return platform::FileNamePart(r.path) == fileName; };
  std::optional<bool> held;
  for (std::string_view list : {shared::work::kDrawingFFile, shared::work::kDrawingSFile}) {
    const auto holds = ListHolds<shared::DrawingFileRecord>(workFolder / list, named);
    if (holds == true) return true;
    // One existing list is enough to turn unknown into false; a missing one leaves held as it was.
    if (holds) held = false;
  }
  return held;
}

std::optional<bool> PhotoSerialListed(const std::filesystem::path& workFolder, std::string_view serial) {
  // The serial number is kept as text in the record's fileName field, so 01 and 1 differ.
  return ListHolds<shared::PhotoFileRecord>(workFolder / shared::work::kPhotoSFile,
                                            [&](const shared::PhotoFileRecord& r) { return r.fileName == serial; });
}

}  // namespace varnel::frame
