#include "register/finding_codes.h"

namespace varnel::registers {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"REGISTER\\REGISTER.XML", {100, 120, 130, 140, 150, 160, 165, 170}},
    {"REGISTER\\REGISTER.XML", {110}, "H2209/H3103/R0203"},
    {"REGISTER\\REGISTER.XML", {111, 174}, "R0203/R0403"},
    {"REGISTER\\REGISTER.XML", {131, 132, 171, 172, 173, 175}, "R0203"},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::registers
