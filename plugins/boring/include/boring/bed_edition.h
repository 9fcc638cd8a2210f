#pragma once
// The boring log rules of one edition (filled in with the boring log check).
namespace varnel::boring {

struct BedEdition {};

extern const BedEdition kBedH2810;
extern const BedEdition kBedH2012;

}  // namespace varnel::boring
