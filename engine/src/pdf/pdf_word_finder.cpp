// Linear search of one word in one PDF text.
#include "engine/pdf_word_finder.h"

#include <utility>

namespace varnel::engine::pdf {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

}  // namespace

bool IsPdfWhiteSpace(char c) {
  return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

SearchWord::SearchWord(std::string word) : word_(std::move(word)) {
  if (word_.size() <= kLongWord) return;
  borders_.assign(word_.size(), 0);
  std::uint32_t border = 0;
  for (std::size_t i = 1; i < word_.size(); ++i) {
    while (border > 0 && word_[i] != word_[border]) border = borders_[border - 1];
    if (word_[i] == word_[border]) ++border;
    borders_[i] = border;
  }
}

WordFinder::WordFinder(std::string_view text, const SearchWord& word, WordStart start)
    : text_(text), word_(&word), start_(start) {}

bool WordFinder::Counts(std::size_t pos) const {
  return start_ == WordStart::Anywhere || pos == 0 || IsPdfWhiteSpace(text_[pos - 1]);
}

std::size_t WordFinder::Find(std::size_t from) {
  // The last answer holds as long as it lies at or after the new position: nothing of the
  // word occurs between the old position and it.
  if (searched_ && (found_ == kNone || found_ >= from)) return found_;
  searched_ = true;
  found_ = word_->Long() ? FindLong(from) : FindShort(from);
  return found_;
}

std::size_t WordFinder::FindShort(std::size_t from) const {
  const std::string& word = word_->Text();
  std::size_t pos = text_.find(word, from);
  while (pos != kNone && !Counts(pos)) pos = text_.find(word, pos + 1);
  return pos;
}

std::size_t WordFinder::FindLong(std::size_t from) {
  const std::string& word = word_->Text();
  if (scan_ < from) {  // what lies before from no longer matters
    scan_ = from;
    matched_ = 0;
  }
  while (scan_ < text_.size()) {
    if (matched_ == 0) {  // nothing begun: skip to the next place the word can begin
      scan_ = text_.find(word.front(), scan_);
      if (scan_ == kNone) {
        scan_ = text_.size();
        break;
      }
    }
    const char c = text_[scan_++];
    while (matched_ > 0 && word[matched_] != c) matched_ = word_->Border(matched_ - 1);
    if (word[matched_] == c) ++matched_;
    if (matched_ < word.size()) continue;
    const std::size_t pos = scan_ - word.size();
    matched_ = word_->Border(matched_ - 1);
    if (pos >= from && Counts(pos)) return pos;
  }
  return kNone;
}

}  // namespace varnel::engine::pdf
