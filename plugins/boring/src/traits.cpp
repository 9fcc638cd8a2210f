/*
 * Builds the two constant edition descriptions, kOrtaB for H2810 and kOrtaA for H2012, and a
 * lookup over their tag lists. The tables with internal linkage come first; each description then
 * binds one edition's tables to its record size, element name, switches, DTD names and bed
 * description. Both take the same H1606 runtime policy and extend it with the one shared set of
 * finding codes, so a change to that set reaches both plug-ins.
 */
#include "boring/traits.h"

#include "boring/bed_edition.h"
#include "boring/finding_codes.h"

namespace varnel::boring {
namespace {

// H2803 stands in both tag tables, so asking for it does not tell the editions apart; H2810 does.
constexpr std::string_view kTagsH2810[] = {"H2803", "H2810"};
constexpr std::string_view kTagsH2012[] = {"H2803"};

// This edition splits 土質 and 地すべり by use, giving six names against four in H2012. The brackets are
// full-width characters, so an exact comparison with the half-width spelling fails.
constexpr std::string_view kLogKindsH2810[] = {
    "土質（オールコア用）", "土質（標準貫入試験用）", "岩盤", "地すべり（オールコア用）", "地すべり（標準貫入試験用）", "その他",
};
constexpr std::string_view kLogKindsH2012[] = {"土質", "岩盤", "地すべり", "その他"};

// Test method codes of the soil-test result lists, and the test codes whose data sheets
// have a graph section, per edition.
constexpr std::string_view kMethodCodesH2810[] = {
    "A1201", "A1202", "A1203", "A1204", "A1205", "A1209", "A1210", "A1211", "A1214", "A1215", "A1216", "A1217",
    "A1218", "A1219", "A1220", "A1221", "A1222", "A1223", "A1224", "A1225", "A1226", "A1227", "A1228", "B0004",
    "B0051", "B0102", "B0122", "B0132", "B0142", "B0151", "B0162", "B0171", "B0172", "B0211", "B0212", "B0231",
    "B0241", "B0251", "B0261", "B0520", "B0521", "B0522", "B0523", "B0524", "B0525", "B0526", "B0527", "B0530",
    "B0541", "B0542", "B0543", "B0544", "B0550", "B0551", "B0560", "B0561", "B0811", "B0812", "B0821", "B0831",
    "B0911", "B0931", "B0932", "B0941", "B0942", "B1121", "B1122", "B1221", "B1222", "B1223", "B1224", "B1231",
    "B1311", "B1312", "B1313", "B1314", "B1315", "B1316", "B1317", "B1318", "B1321", "B1322", "B1323", "B1411",
    "B1431", "B1433", "B1435", "B1437", "B1441", "B1521", "B1531", "B1611", "B1612", "B1613", "B1614", "B1711",
    "B1712", "B1718", "B1721", "B1725", "B1731", "B1811", "B1812", "B1813", "B1814", "B1815", "B1816", "B1831",
    "B1911", "B1912", "B1921", "B1931", "B1941", "B1942", "B1943", "B1951", "B2110", "B2121", "B2124", "B2125",
    "B2132", "B2134", "B2521", "B2531", "B2532", "B2533", "B2534", "B2541", "B2551", "B2561", "B2562", "B3211",
    "B3411", "B3421", "B3431", "B3511", "B3531", "B3532", "B3711", "B3721", "B3722", "B3731", "B3741", "B3751",
    "B3811", "B3821", "B4001", "B4101", "C0110", "C0120", "C0130", "99999",
};
// Not a subset of the H2810 table: B1421 and B3521 occur here alone, while A1201 and B0004 occur
// there alone. Edit each edition's table separately.
constexpr std::string_view kMethodCodesH2012[] = {
    "A1202", "A1203", "A1204", "A1205", "A1209", "A1210", "A1211", "A1214", "A1215", "A1216", "A1217", "A1218",
    "A1219", "A1220", "A1221", "A1222", "A1223", "A1224", "A1225", "A1226", "A1227", "A1228", "B0051", "B0102",
    "B0122", "B0132", "B0142", "B0151", "B0211", "B0212", "B0231", "B0241", "B0520", "B0521", "B0522", "B0523",
    "B0524", "B0525", "B0526", "B0527", "B0530", "B0541", "B0542", "B0543", "B0550", "B0551", "B0560", "B0561",
    "B0811", "B0812", "B0821", "B0831", "B1121", "B1122", "B1221", "B1222", "B1223", "B1224", "B1231", "B1311",
    "B1312", "B1313", "B1314", "B1315", "B1316", "B1317", "B1321", "B1322", "B1323", "B1411", "B1421", "B1431",
    "B1433", "B1435", "B1521", "B1611", "B1612", "B1613", "B1614", "B1711", "B1712", "B1718", "B1721", "B1725",
    "B1731", "B1811", "B1812", "B1813", "B1814", "B1815", "B1816", "B1831", "B1911", "B1912", "B1921", "B1931",
    "B2110", "B2121", "B2132", "B2134", "B2521", "B2531", "B3211", "B3511", "B3521", "C0110", "C0120", "C0130",
    "99999",
};
// Every code here is also in kMethodCodesH2810, but not the reverse: A1214 and 99999 are methods
// without a graph section.
constexpr std::string_view kGraphCodesH2810[] = {
    "A1201", "A1202", "A1203", "A1204", "A1205", "A1209", "A1210", "A1211", "A1216", "A1217", "A1218", "A1223",
    "A1224", "A1225", "A1226", "A1227", "A1228", "B0004", "B0051", "B0102", "B0122", "B0132", "B0142", "B0151",
    "B0162", "B0171", "B0172", "B0211", "B0212", "B0231", "B0241", "B0251", "B0261", "B0520", "B0521", "B0522",
    "B0523", "B0524", "B0525", "B0526", "B0527", "B0530", "B0541", "B0542", "B0543", "B0544", "B0550", "B0551",
    "B0560", "B0561", "B0811", "B0812", "B0821", "B0831", "B0911", "B0931", "B0932", "B0941", "B0942", "B2110",
    "B2121", "B2124", "B2125", "B2132", "B2134", "B2521", "B2531", "B2532", "B2533", "B2534", "B2541", "B2551",
    "B2561", "B2562",
};
// B2110 and B2121 are H2012 method codes yet absent here, although H2810 lists them in both of its
// tables.
constexpr std::string_view kGraphCodesH2012[] = {
    "A1202", "A1203", "A1204", "A1205", "A1209", "A1210", "A1211", "A1216", "A1217", "A1218", "A1223", "A1224",
    "A1225", "A1226", "A1227", "A1228", "B0051", "B0102", "B0122", "B0132", "B0142", "B0151", "B0211", "B0212",
    "B0231", "B0241", "B0520", "B0521", "B0522", "B0523", "B0524", "B0525", "B0526", "B0527", "B0530", "B0541",
    "B0542", "B0543", "B0550", "B0551", "B0560", "B0561", "B0811", "B0812", "B0821", "B0831",
};

// Must stay above kOrtaB and kOrtaA: dynamic initialisation within a source file follows
// definition order, and both initialisers read this object.
const runtime::DeclaredCodes kBoringCodes{FindingCodes()};

}  // namespace

const BoringTraits kOrtaB{
    "OrtaB", "H2810", runtime::BoringPlugin::OrtaB,
    runtime::WithCodes(runtime::PolicyOf(runtime::RuntimeEdition::H1606), kBoringCodes),
    828, "総削孔長", kTagsH2810, kTagsH2810, kLogKindsH2810, true,
    true, kMethodCodesH2810,
    "T_IND_04.DTD", "T_GRP_04.DTD", kGraphCodesH2810, &BedH2810,
};

// Differs from kOrtaB in its 812-byte records, the length element 掘進長 and both switches being off.
const BoringTraits kOrtaA{
    "OrtaA", "H2012", runtime::BoringPlugin::OrtaA,
    runtime::WithCodes(runtime::PolicyOf(runtime::RuntimeEdition::H1606), kBoringCodes),
    812, "掘進長", kTagsH2012, kTagsH2012, kLogKindsH2012, false,
    false, kMethodCodesH2012,
    "T_IND_03.DTD", "T_GRP_03.DTD", kGraphCodesH2012, &BedH2012,
};

// Exact, case-sensitive linear search; an empty list gives false. The span lets tables of
// different lengths share it.
bool HasTag(std::span<const std::string_view> tags, std::string_view tag) {
  for (std::string_view t : tags)
    if (t == tag) return true;
  return false;
}

}  // namespace varnel::boring
