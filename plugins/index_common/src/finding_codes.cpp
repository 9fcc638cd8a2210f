#include "index_common/finding_codes.h"

namespace varnel::indexfile {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_C.XML", {600, 601, 602, 603, 604, 605}},
    {"INDEX_D.XML", {540, 541, 542, 543, 544, 604, 605, 606, 607, 608}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::indexfile
