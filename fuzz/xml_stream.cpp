// The XML parses without a DTD, over the input as a file: the outside scan's streamed
// parse and the document parse, with the shipped limits and with limits small enough that
// fuzzed inputs reach them (the guard on attributes, blank runs and long markup, and the
// handlers' on entity references and declarations).
#include "fuzz_input.h"
#include "platform/medium_file.h"
#include "platform/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::platform;
  auto& scratch = varnel::fuzz::Scratch::Get();
  const auto file = scratch.Write("STREAM.XML", varnel::fuzz::AsText(data, size));
  XmlLimits small;
  small.maxFileBytes = 1 << 16;
  small.maxAttributes = 4;
  small.maxBlankRun = 64;
  small.maxText = 256;
  small.maxEntityText = 1024;
  small.maxModelParticles = 8;
  small.maxDtdParticles = 32;
  for (const XmlLimits& limits : {XmlLimits{}, small}) {
    MediumFileReader reader(scratch.path(), file);
    StreamXmlFile(reader, file, limits);
    XmlParseOptions options;
    options.loadDtd = false;
    options.validate = false;
    options.limits = limits;
    ParseXmlFile(file, options);
  }
  return 0;
}
