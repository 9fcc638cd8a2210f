#pragma once
// Occurrences of one word in one PDF text, for the keyword scan of the PDF inspection.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::engine::pdf {

// PDF white space: NUL, TAB, LF, FF, CR and the blank.
bool IsPdfWhiteSpace(char c);

// A word to look for, prepared once for every text it is looked for in. A word taken out of
// the file (an object key runs to the next "R", so it may be megabytes long) is matched by
// an automaton that reads each character of a text once; a short word by the library's
// search, which compares at most kLongWord characters at each place.
class SearchWord {
 public:
  explicit SearchWord(std::string word);
  const std::string& Text() const { return word_; }
  bool Long() const { return !borders_.empty(); }
  // The longest proper border of the word's first i + 1 characters (long words only).
  std::uint32_t Border(std::size_t i) const { return borders_[i]; }

  static constexpr std::size_t kLongWord = 64;

 private:
  std::string word_;
  std::vector<std::uint32_t> borders_;
};

// Where an occurrence of a word counts.
enum class WordStart {
  Anywhere,
  // At the start of the text or right after white space, as an object header begins a line
  // whatever the writer's line ends (CR, LF or CR LF); "5 0 obj" is not found inside "15 0 obj".
  ObjectStart,
};

// The first occurrence of a word in a text at or after a position that never moves back, in
// time linear in the text whatever the word: the automaton goes on from where it stopped.
class WordFinder {
 public:
  // word must outlive the finder.
  WordFinder(std::string_view text, const SearchWord& word, WordStart start = WordStart::Anywhere);

  // npos when the word does not occur at or after from. from is never less than before.
  std::size_t Find(std::size_t from);

 private:
  bool Counts(std::size_t pos) const;
  std::size_t FindShort(std::size_t from) const;
  std::size_t FindLong(std::size_t from);

  std::string_view text_;
  const SearchWord* word_;
  WordStart start_;
  bool searched_ = false;
  std::size_t found_ = std::string_view::npos;
  // The automaton of a long word: scan_ is the next character to read, matched_ the number
  // of the word's characters that end just before it.
  std::size_t scan_ = 0;
  std::size_t matched_ = 0;
};

}  // namespace varnel::engine::pdf
