#include "xml_guard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace varnel::platform::xml_guard {

namespace {

bool IsBlankByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsQuote(unsigned char c) { return c == '"' || c == '\''; }

// A comment, PI or CDATA section is over libxml2's limit once its content alone is: the
// closing mark is counted in the length, and entities are not expanded there.
constexpr std::size_t kClosingMark = 3;

// The tree's estimate: a node of libxml2 (120 bytes) with the allocator's own, and a text's
// bytes twice (its UTF-8 form is up to half again as long as its CP932 one, and held in a
// block of its own).
constexpr std::uint64_t kNodeBytes = 128;
constexpr std::uint64_t kTextFactor = 2;

std::uint64_t Saturated(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t Scaled(std::uint64_t a, std::uint64_t factor) {
  return factor != 0 && a > UINT64_MAX / factor ? UINT64_MAX : a * factor;
}

// The bytes at which a state may change or count something; every other byte only ends a
// run of blanks, so runs of them are passed at once instead of a step a byte.
struct StopBytes {
  bool text[256] = {};
  bool subset[256] = {};
  bool tag[256] = {};
  bool declaration[256] = {};
  bool endTag[256] = {};
  constexpr StopBytes() {
    for (const unsigned char c : {' ', '\t', '\r', '\n'}) {
      text[c] = subset[c] = tag[c] = declaration[c] = endTag[c] = true;
    }
    text['<'] = text['&'] = subset['<'] = subset[']'] = true;
    tag['"'] = tag['\''] = tag['>'] = tag['='] = true;
    declaration['"'] = declaration['\''] = declaration['>'] = declaration['['] = true;
    endTag['>'] = true;
  }
};
constexpr StopBytes kStops;

constexpr bool AllBelow0x40(const bool* stops) {
  for (int c = 0x40; c < 256; ++c) {
    if (stops[c]) return false;
  }
  return true;
}
static_assert(AllBelow0x40(kStops.text) && AllBelow0x40(kStops.tag) && AllBelow0x40(kStops.endTag));

// The stops of the content and of tags all lie below 0x40, and the bytes of Japanese names
// and texts above it: eight bytes at a time are passed while none of them is that low.
const unsigned char* SkipHigh(const unsigned char* p, const unsigned char* end, const bool* stops) {
  if (stops != kStops.text && stops != kStops.tag && stops != kStops.endTag) return p;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (((word - kOnes * 0x40) & ~word & kHighBits) != 0) break;  // a byte below 0x40
    p += 8;
  }
  return p;
}

}  // namespace

bool ByteGuard::AddNodes(std::uint64_t nodes, std::uint64_t textBytes) {
  treeBytes_ = Saturated(treeBytes_, Saturated(Scaled(nodes, kNodeBytes), Scaled(textBytes, kTextFactor)));
  return treeBytes_ <= treeLimit_ || Trip();
}

// Markup ends the content before it: a text node when it holds more than blanks.
bool ByteGuard::EndTextRun() {
  const bool text = textInRun_;
  const std::uint64_t bytes = textRun_;
  textInRun_ = false;
  textRun_ = 0;
  return !text || AddNodes(1, bytes);
}

// A reference to one of the document's entities is a lookup of the parser, and a node where
// the tree keeps it; the five predefined ones and character references are characters.
bool ByteGuard::OpenReference(State home) {
  referenceHome_ = home;
  referenceLength_ = 0;
  state_ = State::Reference;
  return true;
}

bool ByteGuard::EndReference() {
  state_ = referenceHome_;
  const std::string_view name(reference_, std::min(referenceLength_, sizeof reference_));
  if (referenceLength_ <= sizeof reference_ - 1 &&
      (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")) {
    return true;
  }
  if (++references_ > limits_.maxEntityReferences) return Trip();
  return AddNodes(1, 0);
}

const bool* ByteGuard::StopsOf(State state) const {
  switch (state) {
    case State::Text:
      return kStops.text;
    case State::Subset:
      return kStops.subset;
    case State::StartTag:
      return quote_ == 0 ? kStops.tag : nullptr;
    case State::Declaration:
      return quote_ == 0 ? kStops.declaration : nullptr;
    case State::EndTag:
      return kStops.endTag;
    default:
      return nullptr;
  }
}

bool ByteGuard::Feed(std::string_view bytes) {
  if (!ok_) return false;
  fed_ += bytes.size();
  treeLimit_ = std::max(Scaled(fed_, limits_.maxTreeFactor), limits_.treeAllowance);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    if (const bool* stops = StopsOf(state_)) {
      const unsigned char* q = SkipHigh(p, end, stops);
      while (q < end && !stops[*q]) ++q;
      if (q != p) {
        blankRun_ = 0;
        if (state_ == State::Text) {
          textRun_ += static_cast<std::uint64_t>(q - p);
          textInRun_ = true;
        }
        p = q;
        if (p == end) break;
      }
      // Blanks between markup (the line breaks after every tag) in one go, as Step takes
      // them one by one, unless the run would reach the limit here.
      if (state_ == State::Text && IsBlankByte(*p)) {
        const unsigned char* q = p + 1;
        while (q < end && IsBlankByte(*q)) ++q;
        const auto blanks = static_cast<std::size_t>(q - p);
        if (blankRun_ + blanks <= limits_.maxBlankRun) {
          blankRun_ += blanks;
          textRun_ += blanks;
          p = q;
          continue;
        }
      }
      bool ok = true;
      if (TakeMarkup(p, end, &ok)) {
        if (!ok) return false;
        continue;
      }
    } else if ((state_ == State::StartTag || state_ == State::Declaration) && quote_ != 0) {
      // Inside a quoted value only its closing quote counts (an attribute's bytes are text),
      // and in an attribute's a reference.
      const unsigned char* stop = p;
      if (state_ == State::StartTag) {
        while (stop < end && *stop != static_cast<unsigned char>(quote_) && *stop != '&') ++stop;
        if (!AddNodes(0, static_cast<std::uint64_t>(stop - p))) return false;
      } else {
        const void* closing = std::memchr(p, quote_, static_cast<std::size_t>(end - p));
        stop = closing == nullptr ? end : static_cast<const unsigned char*>(closing);
      }
      if (stop == end) break;
      p = stop;
    }
    if (!Step(*p++)) return false;
  }
  return true;
}

bool ByteGuard::TakeMarkup(const unsigned char*& p, const unsigned char* end, bool* ok) {
  const unsigned char c = *p;
  if (c == '>' && (state_ == State::EndTag || (state_ == State::StartTag && quote_ == 0))) {
    blankRun_ = 0;
    state_ = home_;
    ++p;
    return true;
  }
  if (c != '<' || state_ != State::Text || end - p < 2) return false;
  // "<" ends the text run; what follows tells an end tag or an element's name (whose first
  // byte is then read as a byte of the start tag, as Step reads it again there).
  const unsigned char next = p[1];
  if (next == '?' || next == '!') return false;
  blankRun_ = 0;
  if (!EndTextRun()) {
    *ok = false;
    return true;
  }
  if (next == '/') {
    state_ = State::EndTag;
    p += 2;
    return true;
  }
  state_ = State::StartTag;
  attributes_ = 0;
  quote_ = 0;
  ++p;
  if (++elements_ > limits_.maxElements || !AddNodes(1, 0)) *ok = Trip();
  return true;
}

bool ByteGuard::Blank(unsigned char c) {
  if (!IsBlankByte(c)) {
    blankRun_ = 0;
    return true;
  }
  if (++blankRun_ > limits_.maxBlankRun) return Trip();
  return true;
}

bool ByteGuard::Step(unsigned char c) {
  switch (state_) {
    case State::Text:
    case State::Subset:
      if (!Blank(c)) return false;
      if (c == '<') {
        if (state_ == State::Text && !EndTextRun()) return false;
        state_ = State::Open;
      } else if (c == '&' && state_ == State::Text) {
        ++textRun_;
        textInRun_ = true;
        return OpenReference(State::Text);
      } else if (c == ']' && state_ == State::Subset) {
        state_ = State::SubsetEnd;
      } else if (state_ == State::Text) {
        ++textRun_;  // a blank, or a byte of a text
        if (!IsBlankByte(c)) textInRun_ = true;
      }
      return true;

    case State::Open:
      blankRun_ = 0;
      if (c == '/') {
        state_ = State::EndTag;
      } else if (c == '?') {
        state_ = State::Pi;
        length_ = 0;
        last_[0] = last_[1] = 0;
      } else if (c == '!') {
        state_ = State::Bang;
        bangLength_ = 0;
      } else {
        state_ = State::StartTag;
        attributes_ = 0;
        quote_ = 0;
        if (++elements_ > limits_.maxElements || !AddNodes(1, 0)) return Trip();
        return Step(c);
      }
      return true;

    case State::Bang: {
      bang_[bangLength_++] = static_cast<char>(c);
      const std::string_view seen(bang_, bangLength_);
      if (seen == "--" || seen == "[CDATA[") {
        state_ = seen == "--" ? State::Comment : State::CData;
        length_ = 0;
        last_[0] = last_[1] = 0;
        return true;
      }
      if (std::string_view("--").starts_with(seen) || std::string_view("[CDATA[").starts_with(seen)) return true;
      // A declaration: what was read of it is looked at again as such.
      state_ = State::Declaration;
      quote_ = 0;
      char seenCopy[sizeof bang_];
      std::memcpy(seenCopy, bang_, bangLength_);
      const std::size_t n = bangLength_;
      for (std::size_t i = 0; i < n; ++i) {
        if (!Step(static_cast<unsigned char>(seenCopy[i]))) return false;
      }
      return true;
    }

    case State::StartTag:
    case State::Declaration:
      if (quote_ != 0) {
        if (c == static_cast<unsigned char>(quote_)) quote_ = 0;
        if (c == '&' && state_ == State::StartTag) return OpenReference(State::StartTag);
        return true;
      }
      if (!Blank(c)) return false;
      if (IsQuote(c)) {
        quote_ = static_cast<char>(c);
      } else if (c == '>') {
        state_ = home_;
      } else if (state_ == State::StartTag && c == '=') {
        // An attribute and the text node of its value.
        if (++attributes_ > limits_.maxAttributes || !AddNodes(2, 0)) return Trip();
      } else if (state_ == State::Declaration && c == '[' && home_ == State::Text) {
        home_ = State::Subset;  // the DOCTYPE's internal subset
        state_ = State::Subset;
      }
      return true;

    case State::Reference:
      blankRun_ = 0;
      if (referenceHome_ == State::Text) ++textRun_;
      if (referenceLength_ == 0 && c == '#') {
        state_ = referenceHome_;  // a character reference
        return true;
      }
      if (c == ';') return EndReference();
      if (IsBlankByte(c) || IsQuote(c) || c == '<' || c == '>' || c == '&') {
        // No reference (the parser tells the fault): the byte is read again where it lies.
        if (referenceHome_ == State::Text) --textRun_;
        return EndReference() && Step(c);
      }
      if (referenceLength_ < sizeof reference_) reference_[referenceLength_] = static_cast<char>(c);
      ++referenceLength_;
      return true;

    case State::EndTag:
      if (!Blank(c)) return false;
      if (c == '>') state_ = home_;
      return true;

    case State::SubsetEnd:
      if (!Blank(c)) return false;
      if (c == '>') state_ = home_ = State::Text;
      return true;

    case State::Comment:
    case State::Pi:
    case State::CData: {
      if (++length_ > limits_.maxText + kClosingMark) return Trip();
      const bool closed = state_ == State::Comment ? last_[0] == '-' && last_[1] == '-' && c == '>'
                          : state_ == State::Pi    ? last_[1] == '?' && c == '>'
                                                   : last_[0] == ']' && last_[1] == ']' && c == '>';
      last_[0] = last_[1];
      last_[1] = c;
      if (!closed) return true;
      state_ = home_;
      return home_ == State::Subset || AddNodes(1, length_);
    }
  }
  return true;
}

}  // namespace varnel::platform::xml_guard
