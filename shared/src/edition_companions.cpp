/*
 * Answers whether an XML file's edition may stand beside a management edition, from tables written
 * out in the code. A question first picks its table, by check kind or the one for boring
 * sub-files; InTable then goes from path to management edition to the set of editions allowed.
 * Each table is a function-local static, built at its first use and constant afterwards. Paths and
 * codes are compared as plain text, so a spelling that differs in case or slashes finds nothing.
 */
#include "shared/edition_registry.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>

namespace varnel::shared {
namespace {

using Editions = std::set<std::string>;
// XML path -> (management edition -> XML editions allowed).
using CompatTable = std::map<std::string, std::map<std::string, Editions>>;

// Assigns the set rather than adding to it: a second call for the same path and management edition
// replaces the first one's editions, so one call has to name them all.
void AddRow(CompatTable& table, const std::string& xml, std::initializer_list<const char*> managements,
            const Editions& editions) {
  for (const char* m : managements) table[xml][m] = editions;
}

const CompatTable& ConstructionTable() {
  static const CompatTable table = [] {
    CompatTable t;
    // With H2005, these two lists are the columns of this table. A management edition outside
    // them, such as R0603, gets false for every path until it is added here.
    const auto later = {"R0203", "R0303", "R0403", "R0503", "R0802"};
    const auto middle = {"H2209", "H3103"};
    for (const char* xml : {"PHOTO\\PHOTO.XML", "MEET\\MEET.XML", "PLAN\\PLAN.XML", "OTHRS\\OTHRS.XML"}) {
      AddRow(t, xml, {"H2005"}, {"H2005"});
      AddRow(t, xml, middle, {"H2209"});
      AddRow(t, xml, later, {"H2209"});
    }
    for (const char* xml : {"DRAWINGS\\DRAWINGS.XML", "DRAWINGF\\DRAWINGF.XML"}) {
      AddRow(t, xml, {"H2005"}, {"H2005"});
      AddRow(t, xml, middle, {"H2005"});
      AddRow(t, xml, later, {"H2005"});
    }
    AddRow(t, "BORING\\BORING.XML", {"H2005"}, {"H2012"});
    AddRow(t, "BORING\\BORING.XML", middle, {"H2012", "H2810"});
    AddRow(t, "BORING\\BORING.XML", later, {"H2012", "H2810"});
    // There is no H2005 column for this path, so beside H2005 no edition of REGISTER.XML is
    // accepted.
    AddRow(t, "REGISTER\\REGISTER.XML", middle, {"H2209"});
    AddRow(t, "REGISTER\\REGISTER.XML", later, {"R0203"});
    return t;
  }();
  return table;
}

// The columns are not those of the construction table: H2209 and R0303 are absent here, and R0603
// is present.
const CompatTable& DesignTable() {
  static const CompatTable table = [] {
    CompatTable t;
    const std::initializer_list<const char*> r04 = {"R0403", "R0503"};
    AddRow(t, "REPORT\\REPORT.XML", {"H2005", "H3103", "R0203", "R0403", "R0503"}, {"H2005"});
    AddRow(t, "REPORT\\REPORT.XML", {"R0603", "R0802"}, {"R0603"});
    AddRow(t, "PHOTO\\PHOTO.XML", {"H2005"}, {"H2005", "H2209"});
    AddRow(t, "PHOTO\\PHOTO.XML", {"H3103", "R0203", "R0403", "R0503", "R0603", "R0802"}, {"H2209"});
    AddRow(t, "DRAWING\\DRAWING.XML", {"H2005", "H3103", "R0203", "R0403", "R0503", "R0603", "R0802"}, {"H2005"});
    for (const char* xml : {"SURVEY\\SURVEY.XML", "SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\SUIJUN\\SURV_SJN.XML",
                            "SURVEY\\CHIKEI\\SURV_CHI.XML", "SURVEY\\ROSEN\\SURV_RSN.XML",
                            "SURVEY\\KASEN\\SURV_KSN.XML", "SURVEY\\YOUCHI\\SURV_YCH.XML",
                            "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\DOC\\SURV_DOC.XML"}) {
      AddRow(t, xml, {"H2005", "H3103"}, {"H2012"});
      // Beside R0403, for example, both H2012 and R0303 pass, while beside R0802 only R0712 does.
      AddRow(t, xml, {"R0203", "R0403", "R0503"}, {"H2012", "R0303"});
      AddRow(t, xml, {"R0603"}, {"R0603"});
      AddRow(t, xml, {"R0802"}, {"R0712"});
    }
    // Kept out of the loop above because its columns start at R0203 and H2012 is not among its
    // editions.
    AddRow(t, "SURVEY\\SGTN\\SURV_SGT.XML", {"R0203", "R0403", "R0503"}, {"R0303"});
    AddRow(t, "SURVEY\\SGTN\\SURV_SGT.XML", {"R0603"}, {"R0603"});
    AddRow(t, "SURVEY\\SGTN\\SURV_SGT.XML", {"R0802"}, {"R0712"});
    AddRow(t, "BORING\\BORING.XML", {"H2005"}, {"H2012", "H2810"});
    AddRow(t, "BORING\\BORING.XML", {"H3103", "R0203", "R0403", "R0503", "R0603", "R0802"}, {"H2810"});
    AddRow(t, "REGISTER\\REGISTER.XML", {"R0203", "R0403", "R0503", "R0603", "R0802"}, {"R0203"});
    AddRow(t, "OPENREP\\OPENREP.XML", r04, {"R0403"});
    AddRow(t, "OPENREP\\OPENREP.XML", {"R0603", "R0802"}, {"R0403"});
    return t;
  }();
  return table;
}

// The boring sub-files (GRNDTST, OTHRFLS, COREPIC, STLIST) of either kind: both boring
// editions beside the first index editions, H2810 only from H3103.
const CompatTable& BoringSubTable() {
  static const CompatTable table = [] {
    CompatTable t;
    AddRow(t, "BORING", {"H2005", "H2209"}, {"H2012", "H2810"});
    AddRow(t, "BORING", {"H3103", "R0203", "R0303", "R0403", "R0503", "R0603", "R0802"}, {"H2810"});
    return t;
  }();
  return table;
}

bool InTable(const CompatTable& table, const std::string& xmlPath, const std::string& managementEdition,
             const std::string& xmlEdition) {
  // Looks up with find, as [] would insert rows and cannot be used on a const map. An unknown
  // path, management edition or XML edition ends in the same false.
  auto row = table.find(xmlPath);
  if (row == table.end()) return false;
  auto column = row->second.find(managementEdition);
  return column != row->second.end() && column->second.count(xmlEdition) > 0;
}

}  // namespace

bool IsCompanionEdition(std::string_view checkKind, const std::string& xmlPath, const std::string& managementEdition,
                        const std::string& xmlEdition) {
  // Stays null for a kind other than exactly "C" or "D", which makes the answer false without
  // building either table.
  const CompatTable* table = nullptr;
  if (checkKind == "C") table = &ConstructionTable();
  else if (checkKind == "D") table = &DesignTable();
  return table != nullptr && InTable(*table, xmlPath, managementEdition, xmlEdition);
}

bool IsBoringSubCompanion(const std::string& managementEdition, const std::string& subEdition) {
  return InTable(BoringSubTable(), "BORING", managementEdition, subEdition);
}

}  // namespace varnel::shared
