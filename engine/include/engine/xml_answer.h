#pragma once
// What the check of one XML answers the run: nothing to tell, one finding and the list it
// goes to, or the user's stop. A checker plug-in answers by its status ("" went through,
// "1…" a notice of the file, "2…" the file did not load, "3…" the file was not checked,
// "4" stopped), whose text, the checker's own words, is filed under the checker's id of that
// answer; the engine's own tests before a call answer with a finding of the catalogue.
#include <string_view>

#include "engine/finding.h"

namespace varnel::engine {

struct XmlAnswer {
  enum class Kind {
    Passed,      // nothing to tell
    Noted,       // a finding of the file-structure list; the file was checked
    Refused,     // a finding of the XML構成 list: the file did not load
    NotChecked,  // a finding of the file-structure list; the file was not checked
    Stopped,     // the user stopped the run
  };
  Kind kind = Kind::Passed;
  Finding finding;

  // A checker's status.
  static XmlAnswer FromStatus(std::string_view status);
  // One of the engine's own findings of a file not checked.
  static XmlAnswer NotCheckedFor(Finding finding) { return {Kind::NotChecked, std::move(finding)}; }
};

}  // namespace varnel::engine
