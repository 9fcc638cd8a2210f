#include "runtime/xml_walk.h"

#include <libxml/tree.h>

#include "platform/cp932.h"
#include "platform/xml_outline.h"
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

void XmlWalker::Walk(const platform::XmlOutline& outline, std::string_view file) {
  textSeen_ = false;
  lastName_.clear();
  currentName_.clear();
  WalkLevel(outline, 0, outline.Items().size(), outline.TopName(), file);
}

void XmlWalker::Walk(const xmlNode* node, std::string_view file) { Walk(platform::OutlineOf(node), file); }

void XmlWalker::WalkLevel(const platform::XmlOutline& outline, std::size_t begin, std::size_t end,
                          std::string_view parent, std::string_view file) {
  using Item = platform::XmlOutlineItem;
  const std::vector<Item>& items = outline.Items();
  std::string nameBefore;  // per level: the last name as it stood before the latest start here
  for (std::size_t i = begin; i < end;) {
    const Item& item = items[i];
    if (item.kind == Item::Kind::Element) {
      ++ctx_.elementOrdinal;
      if (options_.passParentName) currentParent_ = Convert(parent);
      if (!textSeen_) {
        const bool held = options_.holdEmptyGeodetic && lastName_ == kGeodetic && nameBefore != kPlaceInfo;
        if (!held) Dispatch(file, lastName_, "");
      }
      const std::string_view raw = outline.Name(item);
      if (options_.enterElement) options_.enterElement(ctx_, raw, item.holdsText);
      nameBefore = lastName_;
      std::string name = Convert(raw);
      lastName_ = name;
      ctx_.SendProgress(kCheckingLabel, file, name, 1, ctx_.elementTotal);
      currentName_ = name;
      textSeen_ = false;
      WalkLevel(outline, i + 1, item.end, raw, file);
      if (ctx_.abort) break;
      i = item.end;
    } else {
      // A value: text and CDATA sections together, comments and PIs among them passed over.
      textSeen_ = true;
      const std::string value = Convert(outline.Value(item));
      if (ctx_.checkMode == 1) Dispatch(file, currentName_, value);
      if (options_.textRecord) options_.textRecord(ctx_, currentName_, value);
      ++i;
    }
  }
}

void XmlWalker::Finish(std::string_view file) {
  if (!textSeen_) Dispatch(file, lastName_, "");
}

}  // namespace varnel::runtime
