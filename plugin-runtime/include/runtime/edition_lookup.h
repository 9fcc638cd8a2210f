#pragma once
// Edition and DTD-name lookups: VersionKanri.BIN of the work folder and
// CheckFile\XMLKanriList.CSV beside the host program.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/edition.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel::runtime {

class CallContext;

// The naming edition that selects the file-name rules of a plug-in of pluginEdition: the
// edition the 適用要領基準 of the staged management file (INDEX_C.XML or INDEX_D.XML) names,
// when the edition's namesBy feature lists the plug-in; empty when the file, the element or
// the value gives none for it.
std::string NamingEditionOf(const CallContext& ctx, std::string_view indexFile, shared::Feature namesBy,
                            std::string_view pluginEdition);

// Edition of the first record whose path equals xmlPath exactly; unknown when none.
// Throws std::runtime_error when VersionKanri.BIN cannot be read.
shared::Edition GetFileEdition(const std::filesystem::path& workFolder, std::string_view xmlPath);

// The key a path is looked up under (the boring series).
std::string DtdLookupKey(const RuntimePolicy& policy, std::string_view xmlPath);

// Field 3 of the first row with field 1 = key and field 5 = edition (and field 0 =
// category when the R0203 runtime is given one); "" when none or unreadable.
std::string GetDtdFileName(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                           std::string_view xmlPath, std::string_view edition, std::string_view category = {});

// Field 5 of the first row with the key and field 4 = the DTD version; "?" when none.
std::string EditionFromDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                                  std::string_view xmlPath, std::string_view dtdVersion);

// The edition of a boring XML through its DTD_VERSION attribute.
std::string ReadDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& workFolder,
                           const std::filesystem::path& checkFileFolder, std::string_view xmlPath);

}  // namespace varnel::runtime
