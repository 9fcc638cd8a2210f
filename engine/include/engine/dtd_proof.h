#pragma once
// Proof of a medium's DTD: the program's probe XML for the kind and edition is loaded,
// with validation, beside a copy of the medium's DTD. A probe that does not validate
// means the DTD is missing or altered.
#include <string>

#include "engine/check_verdicts.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

DtdVerdict CheckXmlDtd(Engine& engine, const std::string& xmlPath);
// The probe's file name for an XML and its edition ("INDEX_D" + edition + ".XML" …).
std::string ProbeXmlName(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition);

}  // namespace varnel::engine
