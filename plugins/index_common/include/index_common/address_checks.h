#pragma once
// The address loop of the whole-file checks: each 住所情報 group's names against the
// municipality of its codes, and the job's boundary box against the municipality's box.
#include <filesystem>

#include "index_common/gathered.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::indexfile {

struct AddressCodes {
  int notMatched = 0;    // no name of the group designates a code's municipality
  int outsideArea = 0;   // the job's box lies apart from a code's municipality
};

// The municipality table is read once; when it cannot be read no code can be confirmed,
// so a group is matched only where the name test does not need the table (older edition
// tags, the code "99999"). A code the table has no row for is left unchecked: it counts as
// matching its group and its box is not compared.
void RunAddressChecks(runtime::CallContext& ctx, IndexGathered& g, const std::filesystem::path& municipalityTable,
                      const AddressCodes& codes);

}  // namespace varnel::indexfile
