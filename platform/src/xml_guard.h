#pragma once
// Watches the raw bytes of an XML on their way into libxml2, for the shapes that libxml2
// would read in unbounded time or memory: many attributes on one element (its duplicate
// test and attribute list are quadratic), a long run of blanks (held whole before the
// parser notices it), and many elements, or a tree far larger than the file (the nodes a
// parse builds for its elements, attributes and texts, measured against the bytes read so
// far, so that a file of small elements is told within its first megabytes). Comments,
// processing instructions and CDATA sections are measured as well, so that a too long one
// is told as the limit it is, and references to the document's own entities are counted. One pass, a few counters, whatever the chunks; "<", ">",
// quotes, "=" and blanks are never CP932 trail bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml.h"

namespace varnel::platform::xml_guard {

class ByteGuard {
 public:
  explicit ByteGuard(const XmlLimits& limits) : limits_(limits) {}

  // False once the bytes passed a limit (and for every call after).
  bool Feed(std::string_view bytes);

 private:
  enum class State {
    Text,         // content, or the top level around the root element
    Open,         // just after "<"
    Bang,         // after "<!": a comment, a CDATA section or a declaration
    StartTag,     // "<name ...": attributes are counted
    EndTag,       // "</name ..."
    Declaration,  // "<!DOCTYPE ...", or a declaration of the internal subset
    Comment,
    Pi,
    CData,
    Subset,       // the internal subset, between its declarations
    SubsetEnd,    // after the subset's "]", up to the DOCTYPE's ">"
    Reference,    // after "&" in the content or an attribute value, up to its ";"
  };

  bool Step(unsigned char c);
  // The bytes the state in hand stops at, or null where every byte goes through Step.
  const bool* StopsOf(State state) const;
  bool Blank(unsigned char c);
  bool Trip() {
    ok_ = false;
    return false;
  }
  // A node of the tree, with the bytes of text it holds.
  bool AddNodes(std::uint64_t nodes, std::uint64_t textBytes);
  bool EndTextRun();
  bool OpenReference(State home);
  bool EndReference();  // at its ";" or at the byte that ends the name
  // The bytes of markup every element has ("<", "</", the name's start, ">"), taken here
  // as Step takes them, without its dispatch. False when the byte at p is left to Step;
  // otherwise p is moved past what was taken (*ok false: a limit passed).
  bool TakeMarkup(const unsigned char*& p, const unsigned char* end, bool* ok);

  const XmlLimits& limits_;
  bool ok_ = true;
  State state_ = State::Text;
  State home_ = State::Text;  // where a markup ends up: the text, or the internal subset
  char quote_ = 0;            // the quote a value is open with
  std::size_t blankRun_ = 0;
  std::size_t attributes_ = 0;
  std::size_t length_ = 0;    // of the comment, PI or CDATA section
  unsigned char last_[2] = {0, 0};  // the two bytes before, for the closing marks
  char bang_[8] = {};          // what follows "<!", while it may still be "--" or "[CDATA["
  std::size_t bangLength_ = 0;
  std::uint64_t elements_ = 0;
  std::uint64_t fed_ = 0;         // bytes of the file so far
  std::uint64_t treeLimit_ = 0;   // what their tree may take: set as each block comes
  std::uint64_t treeBytes_ = 0;   // the estimate of their tree
  std::uint64_t textRun_ = 0;     // bytes of the content since the last markup
  bool textInRun_ = false;        // ... and some of them are not blanks: a text node
  State referenceHome_ = State::Text;  // where the reference being read lies
  char reference_[5] = {};        // its name's first bytes, as far as a predefined name goes
  std::size_t referenceLength_ = 0;
  std::uint64_t references_ = 0;
};

}  // namespace varnel::platform::xml_guard
