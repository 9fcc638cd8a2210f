/*
 * Keeps the paths a page links to in one shared string, with the part they have in common with the
 * root cut off and put back on reading. Add appends, Index sorts entry numbers once the paths are
 * in, and Contains searches that order. An entry's number is its place of adding and stays valid
 * after sorting.
 */
#include "viewer/page_links.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace varnel::viewer {

namespace {

// A path as held, ordered: those not below the root before those below it, then by text.
struct Key {
  bool below;
  std::string_view held;
  bool operator<(const Key& other) const { return below != other.below ? !below : held < other.held; }
  bool operator==(const Key& other) const = default;
};

}  // namespace

PageLinks::PageLinks(std::string root) : root_(std::move(root)) {}

// A plain text prefix: with root "/cd", "/cd/A.PDF" is held as "/A.PDF" and At joins the two
// again. An empty root cuts nothing.
bool PageLinks::Below(std::string_view path) const { return !root_.empty() && path.starts_with(root_); }

void PageLinks::Add(std::string_view path) {
  const bool below = Below(path);
  const std::string_view held = below ? path.substr(root_.size()) : path;
  // ends_ holds 32-bit offsets, so text_ may not outgrow them; subtracting keeps the check itself
  // from overflowing.
  if (held.size() > UINT32_MAX - text_.size()) throw std::length_error("表示用のページを作成できません。");
  text_ += held;
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  belowRoot_.push_back(below);
}

std::string_view PageLinks::Held(std::size_t index) const {
  // An entry starts where the one before ends: with ends_ 7 and 12, entry 1 is the five bytes from
  // 7. The view is into text_, so a later Add may invalidate it.
  const std::size_t start = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(start, ends_[index] - start);
}

std::string PageLinks::At(std::size_t index) const {
  const std::string_view held = Held(index);
  return belowRoot_[index] ? root_ + std::string(held) : std::string(held);
}

std::vector<std::string> PageLinks::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) texts.push_back(At(i));
  return texts;
}

void PageLinks::Index() {
  sorted_.resize(Count());
  std::iota(sorted_.begin(), sorted_.end(), std::uint32_t{0});
  std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return Key{belowRoot_[a], Held(a)} < Key{belowRoot_[b], Held(b)};
  });
}

bool PageLinks::Contains(std::string_view path) const {
  const bool below = Below(path);
  const Key wanted{below, below ? path.substr(root_.size()) : path};
  const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), wanted,
                                   [this](std::uint32_t i, const Key& key) { return Key{belowRoot_[i], Held(i)} < key; });
  if (at != sorted_.end() && Key{belowRoot_[*at], Held(*at)} == wanted) return true;
  // Entries added since the last Index are not in sorted_ yet and are looked through one by one.
  for (std::size_t i = sorted_.size(); i < Count(); ++i) {
    if (Key{belowRoot_[i], Held(i)} == wanted) return true;
  }
  return false;
}

}  // namespace varnel::viewer
