/*
 * Looks up every target that the management table yields for a medium, whatever its letter case,
 * and streams it through the XML parser, which feeds the verdict and the scan copy in one reading.
 * ScanMedium owns the findings and the folder listing and passes both to CheckXml target by
 * target, so an empty result means nothing was refused.
 */
#include "scan.h"

#include <algorithm>
#include <fstream>

#include "engine/management_scan.h"
#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "shared/folder_layout.h"

namespace varnel::morvath {

namespace {

namespace fs = std::filesystem;

using engine::ScanCopy;

void CheckXml(const fs::path& medium, const fs::path& file, const std::string& rel, bool dtdBeside,
              const platform::XmlLimits& limits, const fs::path& copyFolder, platform::ListingCache& listing,
              std::vector<ScanFinding>& out) {
  platform::MediumFileReader reader(medium, file);
  if (!reader.IsOpen()) return;  // not a regular file of the medium: the engine reports it
  const platform::MediumFile found = platform::InspectMediumFile(medium, file, &listing);
  // A file of exactly maxFileBytes is still parsed; a larger one is refused before any copy is
  // begun.
  if (found.size > limits.maxFileBytes) {
    out.push_back({rel, platform::kXmlOverLimitText});
    return;
  }
  ScanCopy copy(copyFolder, rel, found);
  const platform::XmlStreamResult scanned = platform::StreamXmlFile(reader, file, limits, copy.Sink());
  // Keeping depends on well-formedness alone: a file refused below for its DTD has still left its
  // copy.
  if (scanned.wellFormed) copy.Keep();
  if (const auto refused = StreamRefusal(scanned)) {
    out.push_back({rel, *refused});
    return;
  }
  if (!dtdBeside) return;
  if (auto refused = engine::DtdBesideRefusal(medium, rel, scanned.systemId, &listing)) out.push_back({rel, std::move(*refused)});
}

}  // namespace

std::vector<ScanFinding> ScanMedium(const fs::path& medium, const std::vector<engine::KanriListRow>& table,
                                    const platform::XmlLimits& limits, const fs::path& copyFolder) {
  platform::InitXml();
  std::vector<ScanFinding> out;
  // The medium does not change while it is scanned: each folder is listed once.
  platform::ListingCache listing;
  listing.Hold();
  for (const auto& target : engine::ScanTargets(medium, table, &listing)) {
    // A target the medium does not hold is passed over without a finding.
    const auto file = platform::FindPathNoCase(medium, target.rel, &listing);
    if (file) CheckXml(medium, *file, target.rel, target.dtdBeside, limits, copyFolder, listing, out);
  }
  return out;
}

}  // namespace varnel::morvath
