#pragma once
// Which elements a management XML of the run's kind may hold, by the program's DTDs of it:
// a raw scan of a file for an element that no DTD of its kind declares (the 適用要領基準 of a
// plan file, say) could find only what the file must not hold, and reads the whole file for
// it. Such scans are not made.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// The element names a DTD declares (<!ELEMENT name …>, the DTD read as CP932). open: the DTD
// builds declarations from parameter entities, or could not be read, so it may declare any.
struct DeclaredElements {
  bool open = false;
  std::set<std::string, std::less<>> names;
};
DeclaredElements DeclaredElementsOf(std::string_view dtdText);

// Whether any DTD of the program's DtdLib that CheckFile\XMLKanriList.CSV names for the XML
// (every edition of the run's kind; a numbered data file by its series) declares element;
// true too when the XML has no row, or a DTD of it is missing or open. The DTDs are read once
// each while they stay as they are.
bool MayHoldElement(const Engine& engine, const std::string& xmlPath, std::string_view element);
// The same by the DTDs of the XML's edition alone, when the table lists that edition for it
// (an unknown or unlisted edition: by every edition's).
bool MayHoldElementAt(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition,
                      std::string_view element);

}  // namespace varnel::engine
