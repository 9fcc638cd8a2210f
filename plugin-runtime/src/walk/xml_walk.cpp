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

std::string_view XmlWalker::Convert(std::string_view text, std::string& buffer) const {
  if (!options_.throughCp932 || platform::IsAsciiText(text)) return text;  // ASCII comes back as it went
  buffer = platform::Cp932ToUtf8(platform::Utf8ToCp932(text));
  return buffer;
}

// One event for the whole walk: its strings keep their room from element to element.
void XmlWalker::Dispatch(std::string_view file, std::string_view name, std::string_view value) {
  if (!options_.dispatch) return;
  event_.file = file;
  event_.name.assign(name);
  event_.value.assign(value);
  if (options_.passParentName) event_.parentName.assign(currentParent_);
  event_.ordinal = ctx_.elementOrdinal;
  options_.dispatch(ctx_, event_);
}

void XmlWalker::Walk(const platform::XmlOutline& outline, std::string_view file) {
  textSeen_ = false;
  lastName_.clear();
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
      if (options_.passParentName) currentParent_.assign(Convert(parent, converted_));
      if (!textSeen_) {
        const bool held = options_.holdEmptyGeodetic && lastName_ == kGeodetic && nameBefore != kPlaceInfo;
        if (!held) Dispatch(file, lastName_, "");
      }
      const std::string_view raw = outline.Name(item);
      if (options_.enterElement) options_.enterElement(ctx_, raw, item.holdsText);
      nameBefore = lastName_;
      // The element's name is the last name, and the name its texts belong to, until the next start.
      lastName_.assign(Convert(raw, converted_));
      ctx_.SendProgress(kCheckingLabel, file, lastName_, 1, ctx_.elementTotal);
      textSeen_ = false;
      WalkLevel(outline, i + 1, item.end, raw, file);
      if (ctx_.abort) break;
      i = item.end;
    } else {
      // A value: text and CDATA sections together, comments and PIs among them passed over.
      textSeen_ = true;
      const std::string_view value = Convert(outline.Value(item), converted_);
      if (ctx_.checkMode == 1) Dispatch(file, lastName_, value);
      if (options_.textRecord) options_.textRecord(ctx_, lastName_, value);
      ++i;
    }
  }
}

void XmlWalker::Finish(std::string_view file) {
  if (!textSeen_) Dispatch(file, lastName_, "");
}

}  // namespace varnel::runtime
