/*
 * Checks WordFinder against hand-written positions and then against a plain std::string_view::find
 * loop on thousands of generated texts. In both tests a SearchWord is built from the word, one
 * WordFinder is built over the text with it, and that same finder answers a run of Find calls. The
 * start positions never go back within a run, so state kept between calls is tested too.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/pdf_word_finder.h"

namespace varnel::engine::pdf {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The plain answer: the first counting occurrence at or after from.
std::size_t Reference(std::string_view text, std::string_view word, WordStart start, std::size_t from) {
  // Stepping by one character, not by the word's length, keeps overlapping occurrences. The
  // explicit length 6 makes the NUL part of the set of characters that may precede an object
  // start.
  for (std::size_t pos = text.find(word, from); pos != kNone; pos = text.find(word, pos + 1))
    if (start == WordStart::Anywhere || pos == 0 || std::string_view(" \r\n\t\f\0", 6).find(text[pos - 1]) != kNone)
      return pos;
  return kNone;
}

TEST(PdfWordFinder, OccurrencesFromPositionsThatOnlyMoveOn) {
  const std::string longWord = std::string(100, 'a') + "b";
  struct Case {
    const char* what;
    std::string text;
    std::string word;
    WordStart start;
    std::vector<std::size_t> froms;
    std::vector<std::size_t> found;
  };
  // froms and found pair up by index. In the restart case the word has 101 characters and 50 more
  // follow it, so the second occurrence is at 151.
  const std::vector<Case> cases = {
      {"short word, asked again before and after its place", "xx5 0 objxx5 0 obj", "5 0 obj", WordStart::Anywhere,
       {0, 2, 3, 12}, {2, 2, 11, kNone}},
      {"after a digit it does not count", "15 0 obj 5 0 obj", "5 0 obj", WordStart::ObjectStart, {0}, {9}},
      {"after a letter neither", "x5 0 obj\n5 0 obj", "5 0 obj", WordStart::ObjectStart, {0}, {9}},
      {"at the text start it counts", "5 0 obj", "5 0 obj", WordStart::ObjectStart, {0}, {0}},
      {"long word: overlapping occurrences one after the other", std::string(103, 'a') + "b", longWord,
       WordStart::Anywhere, {0, 1, 3, 4}, {3, 3, 3, kNone}},
      {"long word: a position past the scan restarts it",
       longWord + std::string(50, 'a') + longWord, longWord, WordStart::Anywhere, {0, 60}, {0, 151}},
      {"long word after a digit", "1" + longWord + " " + longWord, longWord, WordStart::ObjectStart, {0},
       {longWord.size() + 2}},
      {"long word not in the text", std::string(500, 'a'), longWord, WordStart::Anywhere, {0, 10}, {kNone, kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SearchWord word(c.word);
    WordFinder finder(c.text, word, c.start);
    for (std::size_t i = 0; i < c.froms.size(); ++i) EXPECT_EQ(finder.Find(c.froms[i]), c.found[i]) << c.froms[i];
  }
}

// Long words made of one short pattern, in texts of the same pattern with a few changes, are
// where a matcher that reads on goes wrong: every position is a near match.
TEST(PdfWordFinder, AgreesWithThePlainSearchOnRepetitiveTexts) {
  // The fixed seed lets a failing trial be run again by its number.
  std::mt19937 random(20240601);
  auto below = [&random](std::size_t n) { return std::size_t(random() % n); };
  for (int trial = 0; trial < 3000; ++trial) {
    std::string pattern;
    for (std::size_t i = 0, n = 1 + below(6); i < n; ++i) pattern += "ab1 "[below(4)];
    // Every third trial takes a length from 1 to kLongWord, the others 1 to 150 more than
    // kLongWord, so both sides of the limit are covered.
    const std::size_t wordLength =
        trial % 3 == 0 ? 1 + below(SearchWord::kLongWord) : SearchWord::kLongWord + 1 + below(150);
    std::string word;
    while (word.size() < wordLength) word += pattern;
    word.resize(wordLength);
    if (below(2)) word.back() = "ab1 "[below(4)];
    std::string text;
    while (text.size() < 4 * wordLength) text += below(8) ? pattern : word;
    // Up to three characters are overwritten, which can break a planted word or its boundary.
    for (std::size_t i = 0, n = below(4); i < n; ++i) text[below(text.size())] = "ab1 "[below(4)];
    const WordStart start = below(2) ? WordStart::Anywhere : WordStart::ObjectStart;

    const SearchWord prepared(word);
    WordFinder finder(text, prepared, start);
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t expected = Reference(text, word, start, from);
      ASSERT_EQ(finder.Find(from), expected) << "trial " << trial << " from " << from;
      if (expected == kNone) break;
      // Asking again at the found place must give the same answer.
      ASSERT_EQ(finder.Find(expected), expected);
      // Next ask just after the found place, or somewhat later.
      from = expected + 1 + below(2) * below(wordLength);
    }
  }
}

}  // namespace
}  // namespace varnel::engine::pdf
