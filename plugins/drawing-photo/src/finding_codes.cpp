#include "drawing_photo/finding_codes.h"

#include "drawing_photo/traits.h"

namespace varnel::drawing_photo {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"DRAWING\\DRAWING.XML", {100, 110, 120, 130, 135, 140, 150, 160, 170, 175, 180, 185, 186, 200, 210, 220,
                              240, 250, 280, 290, 300, 310, 320, 330, 340, 345, 350, 360, 365, 370, 380, 390,
                              400, 410, 470, 480, 490, 500, 609}},
    {"PHOTO\\PHOTO.XML", {100, 110, 120, 130, 140, 150, 160, 165, 170, 180, 190, 200, 220, 230, 240, 250, 260}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

const runtime::DeclaredCodes kDrawingPhotoCodes{FindingCodes()};

}  // namespace varnel::drawing_photo
