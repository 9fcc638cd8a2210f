#pragma once
// C++ helpers on both sides of the plug-in ABI.
#include <array>
#include <string>
#include <string_view>

#include "shared/plugin_abi.h"

namespace varnel::shared {

// Copies the status text into the call, cut on a UTF-8 character boundary so that it
// fits VARNEL_STATUS_SIZE with its terminating zero.
void SetStatus(VarnelCall* call, std::string_view utf8);
// The status text of a finished call (never reads past the buffer).
std::string StatusText(const VarnelCall& call);

// Host side: the input slots of one call, owned here; the VarnelCall built from them
// points into this object, which must outlive the call.
struct CallSlots {
  std::string xmlPath;
  int mediaNo = 0;
  int mediaCount = 0;
  std::string kind;
  std::string extra;
  std::string edition;
  std::array<std::string, VARNEL_FOLDER_LISTS> folderLists;
  int errLimit = 9999;
  int errCount = 0;
};

VarnelCall MakeCall(const CallSlots& slots);

// A typed export: its name, and by its type the arguments it takes (the family headers
// give each Args its Put/Take pair).
template <class Args>
struct Export {
  const char* name;
};


}  // namespace varnel::shared

// The export's name as a text, tied to its extern "C" declaration: it only compiles
// while the declaration exists.
#define VARNEL_TYPED_EXPORT(fn, Args) \
  ::varnel::shared::Export<Args> { ((void)sizeof(&::fn), #fn) }
