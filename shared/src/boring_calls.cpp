/*
 * Moves the arguments of the boring exports between typed structs and the slots of one call. The
 * Pack overloads fill CallSlots on the calling side, and the Unpack specialisations rebuild the
 * same struct from a VarnelCall. Both halves of a pair must use the same slots, or a value arrives
 * in the wrong field or not at all.
 */
#include "shared/boring_calls.h"

namespace varnel::shared::boring {
namespace {

// A slot may be null, and building a std::string from null is undefined, so null reads as empty
// text.
std::string Text(const char* slot) { return slot ? slot : ""; }

}  // namespace

void Pack(const ParseArgs& a, CallSlots& slots) {
  slots.kind = a.kind;
  slots.xmlPath = a.fileName;
  slots.mediaNo = a.mediaNo;
  slots.extra = a.extra;
}

void Pack(const ExistsArgs& a, CallSlots& slots) {
  for (std::size_t i = 0; i < a.lists.size(); ++i) slots.folderLists[i] = a.lists[i];
  slots.mediaCount = a.mediaCount;
}

void Pack(const StlistArgs& a, CallSlots& slots) { slots.kind = a.kind; }
void Pack(const DataSheetArgs& a, CallSlots& slots) { slots.mediaNo = a.mediaNo; }
void Pack(const BedArgs& a, CallSlots& slots) { slots.edition = a.editionTag; }

template <>
ParseArgs Unpack<ParseArgs>(const VarnelCall& call) {
  return {Text(call.kind), Text(call.xmlPath), call.mediaNo, Text(call.extra)};
}

template <>
ExistsArgs Unpack<ExistsArgs>(const VarnelCall& call) {
  ExistsArgs a;
  for (std::size_t i = 0; i < a.lists.size(); ++i) a.lists[i] = Text(call.folderLists[i]);
  a.mediaCount = call.mediaCount;
  return a;
}

template <>
StlistArgs Unpack<StlistArgs>(const VarnelCall& call) {
  return {Text(call.kind)};
}

template <>
DataSheetArgs Unpack<DataSheetArgs>(const VarnelCall& call) {
  return {call.mediaNo};
}

template <>
BedArgs Unpack<BedArgs>(const VarnelCall& call) {
  return {Text(call.edition)};
}

}  // namespace varnel::shared::boring
