#include "construction/finding_codes.h"

namespace varnel::construction {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_C.XML", {100, 110, 120, 130, 140, 150, 160, 170, 172, 175, 180, 181, 182, 200, 201, 202, 203, 204,
                     205, 207, 210, 270, 280, 285, 290, 300, 305, 310, 330, 335, 340, 360, 390, 400, 410, 420,
                     430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 550, 551, 560, 570, 571, 572, 573}},
    {"PLAN\\PLAN.XML", {100, 110, 120, 130, 140}},
    {"MEET\\MEET.XML", {100, 110, 120, 130, 140, 150, 160, 170, 180, 190}},
    {"MEET\\MEET.XML", {200, 210, 220, 230, 250, 260}, "H2209/H3103"},
    {"OTHRS\\OTHRS.XML", {100, 110, 120, 130, 140, 150, 160, 165, 170}},
    {"OTHRS\\OTHRS.XML", {180, 185, 190, 195, 200, 205}, "H2209"},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::construction
