#pragma once
// The sub-XMLs the per-medium loop only registers: they are checked after the last
// medium, when the work files of their main file exist.
#include <string>

namespace varnel::engine {

// The boring sub-XMLs (COREPIC, OTHRFLS, GRNDTST, STLIST), the soil-test lists and boring
// logs (any path holding BORING\TEST\STB, STA, STS or BORING\DATA\BED), the survey
// sub-documents and SURVEY\DOC\SURV_DOC.XML; compared on the upper-cased path.
bool IsDeferredSubXml(const std::string& xmlPath);

}  // namespace varnel::engine
