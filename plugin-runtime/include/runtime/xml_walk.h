#pragma once
// The depth-first element walk: numbers the elements, reports progress per element,
// stops on the cancel signal, and hands every element with its text (or an empty value,
// at the start of the next element, when it has none) to the family's element handler.
// An element's text is its text and CDATA sections together (platform/xml_text.h).
// Variants: names and values through CP932 (design plug-ins), the held-back empty
// 測地系 (MaltoB, MaltoC), the parent name (MaltoD), and a per-text record hook. The walk
// reads a document's outline (platform/xml_outline.h), which a parse gives without the tree.
#include <functional>
#include <string>
#include <string_view>

typedef struct _xmlNode xmlNode;

namespace varnel::platform {
class XmlOutline;
}

namespace varnel::runtime {

class CallContext;

struct ElementEvent {
  std::string_view file;
  std::string name;
  std::string value;
  std::string parentName;  // set when WalkOptions::passParentName
  int ordinal = 0;         // the walk's element ordinal at the dispatch
};

struct WalkOptions {
  bool throughCp932 = false;         // names and values pass through CP932 ("?" for others)
  bool holdEmptyGeodetic = false;    // empty 測地系 only right after 場所情報 at its level
  bool passParentName = false;
  std::function<void(CallContext&, const ElementEvent&)> dispatch;
  // An element as it starts, once the element before it has been checked empty and before
  // its own children, with whether its content holds text at any depth: the groups that
  // decide which empty elements are required.
  std::function<void(CallContext&, std::string_view name, bool holdsText)> enterElement;
  // Every text, in either check mode (the index-data records).
  std::function<void(CallContext&, std::string_view name, std::string_view value)> textRecord;
};

class XmlWalker {
 public:
  XmlWalker(CallContext& ctx, WalkOptions options);
  // Over the content of the outline's top element (check mode from ctx.checkMode).
  void Walk(const platform::XmlOutline& outline, std::string_view file);
  // Over the children of node, by its outline.
  void Walk(const xmlNode* node, std::string_view file);
  // After the walk: the last element, when it had no text, with an empty value.
  void Finish(std::string_view file);

 private:
  void WalkLevel(const platform::XmlOutline& outline, std::size_t begin, std::size_t end, std::string_view parent,
                 std::string_view file);
  void Dispatch(std::string_view file, std::string_view name, std::string_view value);
  // text itself, or its CP932 round trip in buffer.
  std::string_view Convert(std::string_view text, std::string& buffer) const;

  CallContext& ctx_;
  WalkOptions options_;
  bool textSeen_ = false;
  std::string lastName_;  // of the element started last, whose texts follow
  std::string currentParent_;
  std::string converted_;
  ElementEvent event_;
};

// Element nodes below node at any depth (not node itself).
int CountElementNodes(const xmlNode* node);

}  // namespace varnel::runtime
