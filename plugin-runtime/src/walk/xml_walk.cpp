#include "runtime/xml_walk.h"

#include <libxml/tree.h>

#include "platform/cp932.h"
#include "platform/xml_text.h"
#include "runtime/call_context.h"
#include "runtime/progress.h"

namespace varnel::runtime {
namespace {

constexpr std::string_view kGeodetic = "測地系";
constexpr std::string_view kPlaceInfo = "場所情報";

}  // namespace

int CountElementNodes(const xmlNode* node) {
  int count = 0;
  if (!node) return 0;
  for (const xmlNode* c = node->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) count += 1 + CountElementNodes(c);
  return count;
}

XmlWalker::XmlWalker(CallContext& ctx, WalkOptions options) : ctx_(ctx), options_(std::move(options)) {}

std::string XmlWalker::Convert(std::string_view text) const {
  if (!options_.throughCp932) return std::string(text);
  return platform::Cp932ToUtf8(platform::Utf8ToCp932(text));
}

void XmlWalker::Dispatch(std::string_view file, std::string name, std::string value) {
  if (!options_.dispatch) return;
  ElementEvent e;
  e.file = file;
  e.name = std::move(name);
  e.value = std::move(value);
  if (options_.passParentName) e.parentName = currentParent_;
  e.ordinal = ctx_.elementOrdinal;
  options_.dispatch(ctx_, e);
}

void XmlWalker::Walk(const xmlNode* node, std::string_view file) {
  textSeen_ = false;
  lastName_.clear();
  currentName_.clear();
  WalkLevel(node, file);
}

void XmlWalker::WalkLevel(const xmlNode* node, std::string_view file) {
  std::string nameBefore;  // per level: the last name as it stood before the latest start here
  for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      ++ctx_.elementOrdinal;
      if (options_.passParentName) currentParent_ = Convert(reinterpret_cast<const char*>(node->name));
      if (!textSeen_) {
        const bool held = options_.holdEmptyGeodetic && lastName_ == kGeodetic && nameBefore != kPlaceInfo;
        if (!held) Dispatch(file, lastName_, "");
      }
      if (options_.enterElement) options_.enterElement(ctx_, child);
      nameBefore = lastName_;
      std::string name = Convert(reinterpret_cast<const char*>(child->name));
      lastName_ = name;
      ctx_.SendProgress(kCheckingLabel, file, name, 1, ctx_.elementTotal);
      currentName_ = name;
      textSeen_ = false;
      WalkLevel(child, file);
      if (ctx_.abort) break;
    } else if (platform::IsCharacterData(child)) {
      // Text and CDATA sections are one value; comments and PIs among them are passed over.
      const std::string text = platform::TakeCharacterData(child);
      if (text.empty()) continue;
      textSeen_ = true;
      const std::string value = Convert(text);
      if (ctx_.checkMode == 1) Dispatch(file, currentName_, value);
      if (options_.textRecord) options_.textRecord(ctx_, currentName_, value);
    }
    // Comments and processing instructions outside a value are passed over.
  }
}

void XmlWalker::Finish(std::string_view file) {
  if (!textSeen_) Dispatch(file, lastName_, "");
}

}  // namespace varnel::runtime
