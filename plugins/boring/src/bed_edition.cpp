#include "boring/bed_edition.h"

namespace varnel::boring {

const BedEdition kBedH2810{};
const BedEdition kBedH2012{};

}  // namespace varnel::boring
