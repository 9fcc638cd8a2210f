#pragma once
// The documents a page links to, as its links name them, in the order the page's document
// lists them (the same document may stand twice). A page may link to tens of thousands, and
// the viewer keeps the set as long as the page is shown: they are held as one text, each
// path below the medium's root without the root's text, which they share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

class PageLinks {
 public:
  PageLinks() = default;
  // root: the medium root's text with its separator at its end; empty: none shared.
  explicit PageLinks(std::string root);

  // Throws std::length_error past 4 GiB of paths.
  void Add(std::string_view path);
  std::size_t Count() const { return belowRoot_.size(); }
  bool Empty() const { return belowRoot_.empty(); }
  std::string At(std::size_t index) const;
  // Every path, in order.
  std::vector<std::string> Texts() const;
  // Whether the page links to that very path (as its links spell it). Found by halves once
  // Index has run, else by looking through.
  bool Contains(std::string_view path) const;
  // Makes Contains fast; the paths added after it are looked through until it runs again.
  void Index();

 private:
  // The path's text as held (without the root where it was below it).
  std::string_view Held(std::size_t index) const;
  bool Below(std::string_view path) const;

  std::string root_;
  std::string text_;                   // the held texts one after the other
  std::vector<std::uint32_t> ends_;    // where each ends in text_
  std::vector<bool> belowRoot_;        // whether it was below the root (its text held without it)
  std::vector<std::uint32_t> sorted_;  // the paths by their held text, those not below the root first
};

}  // namespace varnel::viewer
