#pragma once
// What the outside scan of a medium examines, and the verdict it hands over. The management
// XMLs of the kinds that XMLKanriList.CSV lists for the medium's management files
// (INDEX_C.XML, INDEX_D.XML), as they lie on the medium: each must be well-formed within the
// parser's limits, and the DTD its DOCTYPE names must lie beside it. The numbered data files
// of a series (the boring logs, the soil tests) are examined for their well-formedness only:
// a missing DTD of theirs is the check's own finding. Every other file is left alone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>
#include <fstream>

#include "engine/kanri_list.h"
#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "platform/xml.h"

namespace varnel::engine {

struct ScanTarget {
  std::string rel;         // relative to the medium, Windows form, in the table's spelling
  bool dtdBeside = false;  // whether the DTD it names must lie beside it
};

// The files of the medium to examine, each once, in the table's order. While listing holds
// the medium, each of its folders is listed once for every file asked about.
std::vector<ScanTarget> ScanTargets(const std::filesystem::path& medium, const std::vector<KanriListRow>& table,
                                    platform::ListingCache* listing = nullptr);

// Why a file whose DOCTYPE names systemId is refused for its DTD, when that DTD is not beside
// it on the medium.
std::optional<std::string> DtdBesideRefusal(const std::filesystem::path& medium, const std::string& rel,
                                            const std::string& systemId, platform::ListingCache* listing = nullptr);

// Why a file streamed start to end is refused: beyond the parser's limits, or not
// well-formed; nullopt when it is neither.
std::optional<std::string> StreamRefusal(const platform::XmlStreamResult& scanned);

// The copy of one file as the scan reads it, at its place in the copy folder (none without
// one). It is kept only when it holds the whole file and takes the file's time; whatever
// else happens leaves no copy behind.
class ScanCopy {
 public:
  ScanCopy(const std::filesystem::path& copyFolder, const std::string& rel, const platform::MediumFile& file);
  ~ScanCopy();
  ScanCopy(const ScanCopy&) = delete;
  ScanCopy& operator=(const ScanCopy&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  platform::XmlBytesRead Sink();
  // After a read to the file's end; true when the copy is kept.
  bool Keep();

 private:
  const platform::MediumFile& file_;
  std::filesystem::path path_;
  std::ofstream out_;
  std::uint64_t written_ = 0;
  bool kept_ = false;
};

struct ScanFinding {
  std::string file;    // relative to the medium, Windows form
  std::string reason;  // Japanese
};

// The log: "1" when nothing was found, else "0" and one line per file (UTF-8; written CP932).
std::string LogText(const std::vector<ScanFinding>& findings);

// The verdict the check's own parse of the medium came to, left in the scan folder for the
// outside scan to write as its log: the medium argument on its first line, then the log.
inline constexpr std::string_view kScanVerdictName = "VERDICT.TXT";
std::string VerdictText(const std::string& mediumArgument, const std::vector<ScanFinding>& findings);
// The log of a verdict made for mediumArgument; nullopt for any other text.
std::optional<std::string> LogOfVerdict(std::string_view verdict, const std::string& mediumArgument);

}  // namespace varnel::engine
