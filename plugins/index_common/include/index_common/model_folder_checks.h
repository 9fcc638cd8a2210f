#pragma once
// The 3D-model folder declarations after the walk: CORV対象 and BIMCIM対象 say whether
// the set has the folder, and the folder name must follow.
#include "index_common/gathered.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::indexfile {

struct ModelFolderCodes {
  int corvName = 0, bimcimName = 0;          // target "1", folder name other than the standard one
  int corvNotEmpty = 0, bimcimNotEmpty = 0;  // target "2", a folder name given
  int corvTarget = 0, bimcimTarget = 0;      // target neither "1" nor "2"
};

void RunModelFolderChecks(runtime::CallContext& ctx, const ModelFolders& model, const ModelFolderCodes& codes);

}  // namespace varnel::indexfile
