#include "engine/checked_xmls.h"

#include "engine/engine.h"

namespace varnel::engine {

void CheckedXmlList::Record(const std::string& xmlPath, int mediaNo) {
  rows_.push_back({xmlPath, mediaNo});
  firstMedium_.try_emplace(xmlPath, mediaNo);
}

int CheckedXmlList::MediaOf(const std::string& xmlPath) const {
  const auto it = firstMedium_.find(xmlPath);
  return it == firstMedium_.end() ? 0 : it->second;
}

void CheckedXmlList::Clear() {
  rows_.clear();
  firstMedium_.clear();
}

void RecordCheckedXml(Engine& engine, const std::string& xmlPath) {
  engine.state.checkedXmls.Record(xmlPath, engine.state.MediaNo);
}

int FindCheckedXmlMedia(const Engine& engine, const std::string& xmlPath) {
  return engine.state.checkedXmls.MediaOf(xmlPath);
}

}  // namespace varnel::engine
