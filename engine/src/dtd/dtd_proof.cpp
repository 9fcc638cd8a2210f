#include "engine/dtd_proof.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/staging.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"
#include "text_parts.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

std::string WithoutExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The medium's DTD only when it is a regular file inside the medium.
void CopyMediumOrRemove(const MediumPass& medium, const std::optional<fs::path>& source, const fs::path& target) {
  ForceDeleteFile(target);
  if (source && !platform::CopyMediumFile(fs::path(medium.MediaRoot), *source, target, &medium.mediumListing))
    ForceDeleteFile(target);
}

bool IsEmptyOrAbsent(const std::optional<fs::path>& file) {
  std::error_code ec;
  return !file || !fs::is_regular_file(*file, ec) || fs::file_size(*file, ec) == 0 || ec;
}

// What a proof depends on when it reads the DTD's copy alone: the probe, by its name and
// bytes, and the DTD's name and bytes. Nullopt outside a check run of several media (one
// medium proves each probe once) or without the probe and the DTD's copy.
std::optional<std::string> ProofKey(const Engine& engine, const std::string& probe, const fs::path& probeFile,
                                    const std::string& dtd, const fs::path& dtdCopy, std::uint64_t maxDtdBytes) {
  if (!engine.memo.active || engine.state.MediaCount < 2) return std::nullopt;
  // A DTD the parse refuses by its size alone is never read whole for a key.
  std::error_code ec;
  if (const auto size = fs::file_size(dtdCopy, ec); ec || size > maxDtdBytes) return std::nullopt;
  const auto probeBytes = platform::ReadFileBytes(platform::PathToUtf8(probeFile));
  const auto dtdBytes = probeBytes ? platform::ReadFileBytes(platform::PathToUtf8(dtdCopy)) : std::nullopt;
  if (!dtdBytes) return std::nullopt;
  std::string key = probe + '\0' + dtd + '\0' + std::to_string(probeBytes->size()) + '\0';
  key += *probeBytes;
  key += *dtdBytes;
  return key;
}

DtdVerdict Prove(Engine& engine, const std::string& xmlPath, const shared::Edition& edition, std::string* why) {
  // With no DTD named for this XML and edition there is nothing to prove.
  const std::string dtd = FileNamePart(FindKanriListDtd(engine, xmlPath, edition));
  if (dtd.empty()) return DtdVerdict::ProvenOrNotApplicable;
  const std::string probe = ProbeXmlName(engine, xmlPath, edition);
  const std::string mediumDtd = FolderPart(xmlPath) + dtd;
  // Only a regular file inside the medium is its DTD; anything else there counts as missing.
  std::optional<fs::path> mediumDtdFile;
  if (const platform::MediumFile found = MediumFileOf(engine.state, mediumDtd); found.ok()) {
    mediumDtdFile = found.path;
  }

  if (!shared::editions::IsOldLayout(edition) && platform::AsciiUpperCase(probe.substr(0, 5)) != "INDEX" &&
      !mediumDtdFile) {
    // A boring data file without its DTD is a finding; other missing DTDs are told by
    // the folder checks.
    const bool boringData = Contains("\\" + mediumDtd, "\\BORING\\") && xmlPath != "BORING\\BORING.XML";
    return boringData ? DtdVerdict::MissingOrWrong : DtdVerdict::ProvenOrNotApplicable;
  }

  // The program's probe is what proves; without it the medium's DTD cannot be judged.
  const std::optional<fs::path> programProbe = engine.FindProgramFile(engine.programFolder, "XML\\" + probe);
  if (IsEmptyOrAbsent(programProbe)) {
    if (why) *why = platform::MissingDataFileText(engine.programFolder / "XML" / probe);
    return DtdVerdict::ProofFailed;
  }
  // The probe is read where it lies, as if it lay in the work folder beside the copy of the
  // medium's DTD: a copy of it would be one more file made and removed for every XML.
  const fs::path probeInWork = engine.WorkPath(probe);
  const fs::path dtdCopy = engine.WorkPath(dtd);
  CopyMediumOrRemove(engine.state, mediumDtdFile, dtdCopy);

  bool valid = false;
  bool failed = false;
  {
    platform::XmlParseOptions options;
    options.loadDtd = true;
    options.validate = true;
    options.allowedEntityRoots = {fs::path(engine.state.WorkFolder)};
    // Read through its real path: the reader of a file refuses a link out of its folder, and
    // the program's probe may be one.
    fs::path probeFile = engine.ProgramFileTarget(*programProbe);
    if (probeFile.empty()) probeFile = *programProbe;
    const std::optional<std::string> proved =
        ProofKey(engine, probe, probeFile, dtd, dtdCopy, options.limits.maxDtdBytes);
    if (proved && engine.memo.provenDtds.contains(*proved)) {
      valid = true;
    } else {
      const platform::XmlParseResult proof = platform::ParseXmlFileAs(probeFile, probeInWork, options);
      valid = proof.ok();
      // A parse that could not be done proves nothing about the DTD: the check failed.
      failed = proof.incomplete;
      // Only a proof that read nothing but the DTD's copy holds for its bytes alone.
      if (proved && valid && proof.externalLoads == 1 && proof.systemId == dtd) engine.memo.provenDtds.insert(*proved);
    }
  }
  ForceDeleteFile(dtdCopy);
  if (failed) return DtdVerdict::ProofFailed;
  return valid ? DtdVerdict::ProvenOrNotApplicable : DtdVerdict::MissingOrWrong;
}

}  // namespace

std::string ProbeXmlName(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition) {
  const std::string code = edition.Code();
  const std::string upper = platform::AsciiUpperCase(xmlPath);
  if (Contains(xmlPath, "SURV_") && Contains(xmlPath, "SURV_DOC")) return "SURV_DOC" + code + ".XML";
  if (Contains(xmlPath, "SURV_")) return "SURV_XXX" + code + ".XML";
  if (Contains(upper, "BORING\\DATA\\BED")) return "BEDXXXX" + code + ".XML";
  if (Contains(upper, "BORING\\TEST\\STB") || Contains(upper, "BORING\\TEST\\STA") ||
      Contains(upper, "BORING\\TEST\\STS")) {
    return "STBXXXX" + code + ".XML";
  }
  if (xmlPath == "REGISTER\\REGISTER.XML" && shared::editions::IsRegisterByKind(edition)) {
    return "REGISTER_" + GetIndexKind(engine) + code + ".XML";
  }
  return WithoutExtension(FileNamePart(xmlPath)) + code + ".XML";
}

DtdVerdict CheckXmlDtd(Engine& engine, const std::string& xmlPath, std::string* why) {
  try {
    const shared::Edition edition = GetXmlEdition(engine, xmlPath);
    if (edition.IsUnknown()) return DtdVerdict::ProvenOrNotApplicable;
    if (xmlPath == "PHOTO\\PHOTO.XML" && shared::editions::IsOldLayout(edition)) return DtdVerdict::ProvenOrNotApplicable;
    return Prove(engine, xmlPath, edition, why);
  } catch (...) {
    return DtdVerdict::ProofFailed;
  }
}

}  // namespace varnel::engine
