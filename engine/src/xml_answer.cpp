#include "engine/xml_answer.h"

#include <string>

namespace varnel::engine {

XmlAnswer XmlAnswer::FromStatus(std::string_view status) {
  if (status.empty()) return {};
  if (status == "4") return {Kind::Stopped, {}};
  const std::string text(status.substr(1));
  switch (status.front()) {
    // A checker says "1" and "3" of the file's declared encoding only.
    case '1': return {Kind::Noted, {std::string(ids::kCheckerEncoding), {text}}};
    case '3': return {Kind::NotChecked, {std::string(ids::kCheckerEncoding), {text}}};
    case '2': return {Kind::Refused, {std::string(ids::kCheckerNotLoaded), {text}}};
    default: return {};
  }
}

}  // namespace varnel::engine
