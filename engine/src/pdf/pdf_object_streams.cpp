// Objects inside the deflated object streams of a PDF, found by keyword as the rest of the scan.
#include "engine/pdf_object_streams.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "engine/pdf_word_finder.h"
#include "text_parts.h"

namespace varnel::engine::pdf {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

const SearchWord kObjStm("/ObjStm");
const SearchWord kStreamWord("stream");
const SearchWord kObjWord("obj");

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPdfDelimiter(char c) {
  return IsPdfWhiteSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

// A whole number at pos (at most 18 digits, so it never overflows); pos moves past it.
std::optional<std::uint64_t> ReadNumber(std::string_view text, std::size_t& pos) {
  std::uint64_t value = 0;
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (pos - start == 18) return std::nullopt;
    value = value * 10 + std::uint64_t(text[pos++] - '0');
  }
  if (pos == start) return std::nullopt;
  return value;
}

void SkipWhiteSpace(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsPdfWhiteSpace(text[pos])) ++pos;
}

// The number a dictionary gives for a name ("/N 13", "/First 83"); the first entry of that
// name that is followed by a number counts.
std::optional<std::uint64_t> DictionaryNumber(std::string_view dictionary, std::string_view name) {
  for (std::size_t pos = dictionary.find(name); pos != kNone; pos = dictionary.find(name, pos + 1)) {
    std::size_t at = pos + name.size();
    if (at >= dictionary.size() || !IsPdfWhiteSpace(dictionary[at])) continue;  // a longer name
    SkipWhiteSpace(dictionary, at);
    if (const auto value = ReadNumber(dictionary, at)) return value;
  }
  return std::nullopt;
}

// One zlib stream read from memory, inflated in steps as far as each step needs.
class Inflater {
 public:
  explicit Inflater(std::string_view input) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = uInt(std::min<std::size_t>(input.size(), UINT_MAX));
    open_ = inflateInit(&stream_) == Z_OK;
    state_ = open_ ? State::Going : State::Broken;
  }
  ~Inflater() {
    if (open_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates into out until it holds want bytes, taking what it makes from budget. False when
  // it could not: the stream ended before, was corrupt or cut short, or the budget ran out.
  bool FillTo(std::string& out, std::size_t want, std::size_t& budget) {
    if (out.size() < want) out.resize(want);
    while (have_ < want && state_ == State::Going) {
      const std::size_t room = std::min({want - have_, budget, std::size_t(UINT_MAX)});
      if (room == 0) return false;
      stream_.next_out = reinterpret_cast<Bytef*>(out.data() + have_);
      stream_.avail_out = uInt(room);
      const uInt inBefore = stream_.avail_in;
      const int rc = inflate(&stream_, Z_NO_FLUSH);
      const std::size_t made = room - stream_.avail_out;
      have_ += made;
      budget -= made;
      if (rc == Z_STREAM_END)
        state_ = State::Ended;
      else if (rc != Z_OK || (made == 0 && stream_.avail_in == inBefore))
        state_ = State::Broken;  // corrupt, or the input ran out (Z_BUF_ERROR)
    }
    return have_ >= want;
  }

  bool Ended() const { return state_ == State::Ended; }
  std::size_t Have() const { return have_; }
  std::size_t Consumed() const { return stream_.total_in; }

 private:
  enum class State { Going, Ended, Broken };
  z_stream stream_{};
  bool open_ = false;
  State state_ = State::Broken;
  std::size_t have_ = 0;
};


// Calls pair(number, offset) for each of the count pairs of an object stream's header; false
// when the header holds fewer.
template <class Pair>
bool ForEachPair(std::string_view head, std::uint64_t count, Pair pair) {
  std::size_t pos = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    SkipWhiteSpace(head, pos);
    const auto number = ReadNumber(head, pos);
    SkipWhiteSpace(head, pos);
    const auto offset = ReadNumber(head, pos);
    if (!number || !offset) return false;
    pair(*number, *offset);
  }
  return true;
}

// The text of object number in the stream of dictionary, inflated into inflated as far as its
// end; nullopt when the stream does not hold it whole.
std::optional<std::string_view> ReadObject(std::string_view dictionary, Inflater& inflater, std::uint64_t number,
                                           std::string& inflated, std::size_t& budget) {
  constexpr std::size_t kLimit = ObjectStreamSearch::kStreamLimit;
  // A predictor would have to be undone before the header reads as text.
  if (!Contains(dictionary, "/FlateDecode") || Contains(dictionary, "/Predictor")) return std::nullopt;
  const auto count = DictionaryNumber(dictionary, "/N");
  const auto first = DictionaryNumber(dictionary, "/First");
  if (!count || !first || *count == 0 || *first > kLimit) return std::nullopt;

  if (!inflater.FillTo(inflated, *first, budget)) return std::nullopt;
  const std::string_view head(inflated.data(), *first);
  std::optional<std::uint64_t> offset;  // of the object, from /First
  const bool whole = ForEachPair(head, *count, [&](std::uint64_t n, std::uint64_t at) {
    if (n == number) offset = at;
  });
  // A header shorter than its count is not read: nothing in it is sure.
  if (!whole || !offset || *offset > kLimit - *first) return std::nullopt;

  // The object runs to the next object's offset, the last one to the end of the stream.
  std::optional<std::uint64_t> end;
  ForEachPair(head, *count, [&](std::uint64_t, std::uint64_t at) {
    if (at > *offset && (!end || at < *end)) end = at;
  });
  const std::size_t begin = std::size_t(*first + *offset);
  if (end) {
    if (*end > kLimit - *first || !inflater.FillTo(inflated, std::size_t(*first + *end), budget))
      return std::nullopt;
    return std::string_view(inflated.data() + begin, std::size_t(*end - *offset));
  }
  inflater.FillTo(inflated, kLimit, budget);
  if (!inflater.Ended() || inflater.Have() < begin) return std::nullopt;  // cut short, corrupt or endless
  return std::string_view(inflated.data() + begin, inflater.Have() - begin);
}

}  // namespace

std::optional<PdfObjectNumber> ParseObjectKey(std::string_view key) {
  std::size_t pos = 0;
  const auto number = ReadNumber(key, pos);
  if (!number || pos >= key.size() || !IsPdfWhiteSpace(key[pos])) return std::nullopt;
  SkipWhiteSpace(key, pos);
  const auto generation = ReadNumber(key, pos);
  if (!generation || pos >= key.size() || !IsPdfWhiteSpace(key[pos])) return std::nullopt;
  SkipWhiteSpace(key, pos);
  if (key.substr(pos) != "obj") return std::nullopt;
  return PdfObjectNumber{*number, *generation};
}

ObjectStreamSearch::ObjectStreamSearch(PdfObjectNumber object) : object_(object) {}

void ObjectStreamSearch::Search(std::string_view text) {
  if (object_.generation != 0 || sawEncryption_) return;
  if (Contains(text, "/Encrypt")) {
    // Encrypted streams cannot be inflated as they are: nothing read from them counts.
    sawEncryption_ = true;
    found_.reset();
    return;
  }
  // Every search goes forward only, and each stream's bytes are read once: the dictionary
  // from its object header (the last "obj" before "/ObjStm") to its "stream" keyword, the data
  // as far as it was inflated, and the next stream is looked for after that.
  WordFinder objStm(text, kObjStm), streamWord(text, kStreamWord), header(text, kObjWord);
  std::size_t from = 0;      // where the next "/ObjStm" is looked for
  std::size_t dictFrom = 0;  // where the dictionary of the next stream can start at the earliest
  std::size_t headerFrom = 0;
  for (;;) {
    const std::size_t name = objStm.Find(from);
    if (name == kNone) return;
    const std::size_t afterName = name + kObjStm.Text().size();
    from = name + 1;
    if (afterName < text.size() && !IsPdfDelimiter(text[afterName])) continue;  // "/ObjStmX"
    for (std::size_t obj = header.Find(headerFrom); obj != kNone && obj < name; obj = header.Find(headerFrom)) {
      dictFrom = std::max(dictFrom, obj + 3);
      headerFrom = obj + 1;
    }
    const std::size_t keyword = streamWord.Find(afterName);
    if (keyword == kNone) return;
    std::size_t data = keyword + kStreamWord.Text().size();
    if (data < text.size() && text[data] == '\r') ++data;
    if (data < text.size() && text[data] == '\n') ++data;
    const std::string_view dictionary = text.substr(dictFrom, keyword - dictFrom);
    Inflater inflater(text.substr(data));
    if (const auto object = ReadObject(dictionary, inflater, object_.number, inflated_, passBudget_))
      found_.emplace(*object);  // a later stream holds a later version of the object
    from = std::max(from, data + inflater.Consumed());
    dictFrom = from;
  }
}

}  // namespace varnel::engine::pdf
