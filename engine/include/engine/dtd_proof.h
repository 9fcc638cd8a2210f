#pragma once
// Proof of a medium's DTD: the program's probe XML for the kind and edition is loaded,
// with validation, beside a copy of the medium's DTD. A probe that does not validate
// means the DTD is missing or altered.
#include <string>

#include "engine/check_verdicts.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// A proof that cannot be made (its probe missing from the program folder, or empty, a parse
// that ran out of memory) is ProofFailed, never a finding of the medium; why, when given,
// then says what was missing.
DtdVerdict CheckXmlDtd(Engine& engine, const std::string& xmlPath, std::string* why = nullptr);
// The probe's file name for an XML and its edition ("INDEX_D" + edition + ".XML" …).
std::string ProbeXmlName(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition);

}  // namespace varnel::engine
