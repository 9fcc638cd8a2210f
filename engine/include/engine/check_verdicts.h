#pragma once
// What a run does next after a step's answer: the management file's check, a plug-in's
// answer for an XML or its existence call, the proof of an XML's DTD.

namespace varnel::engine {

// After the check of a medium's management file.
enum class IndexVerdict {
  CheckMedium,  // go on with this medium
  AskAgain,     // this medium is not checked; ask for one again
  RunEnds,
};

// After a plug-in's answer for an XML.
enum class PluginVerdict {
  GoOn,
  XmlGotMessage,  // the XML is done with; the run goes on with the next
  StopRun,
};

// After an existence or cross-check call of a plug-in.
enum class ExistsVerdict {
  GoOn,
  StopRun,  // the user cancelled, or a batch call failed
};

// The proof of an XML's DTD.
enum class DtdVerdict {
  ProvenOrNotApplicable,
  MissingOrWrong,
  ProofFailed,
};

}  // namespace varnel::engine
