/*
 * Keeps the recorded XML paths with their medium numbers and answers which medium a path was first
 * recorded for, 0 when it never was.
 */
#include "engine/checked_xmls.h"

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

}  // namespace varnel::engine
