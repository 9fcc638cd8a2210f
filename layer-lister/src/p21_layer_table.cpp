/*
 * Finds the layer names of a drawing by running its bytes through a state machine, block by block,
 * without building a tree of the file. Scanner fills two lists side by side, one from assignment
 * statements and one from SXF comments, and the choice between them falls only when the text has
 * ended. Its state lives in members, so a string, comment or statement may straddle two blocks.
 * P21LayerTable keeps the resulting list with a cursor: Open fills it, ReadRow hands out one name
 * per call and Close empties it.
 */
#include "lister/p21_layer_table.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>

#include "lister/p21_string.h"
#include "platform/cp932.h"
#include "platform/upper_case.h"

namespace varnel::lister {
namespace {

constexpr std::size_t kReadBlock = 1 << 20;
// Ample for the one head that matters: "#", "=" and the 29 letters of the keyword take 31 bytes,
// which leaves 97 for digits. A longer head is marked as overflowed and never matched, so it
// cannot grow memory.
constexpr std::size_t kHeadLimit = 128;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "#123=PRESENTATION_LAYER_ASSIGNMENT" (blanks already dropped).
bool IsLayerAssignmentHead(std::string_view head) {
  if (head.size() < 2 || head[0] != '#') return false;
  std::size_t i = 1;
  while (i < head.size() && head[i] >= '0' && head[i] <= '9') ++i;
  // At least one digit and then "=" are required. A complex instance such as "#5=(A()B())" leaves
  // the head "#5=", whose empty rest fails the comparison below.
  if (i == 1 || i >= head.size() || head[i] != '=') return false;
  return platform::EqualsAsciiNoCase(head.substr(i + 1), "PRESENTATION_LAYER_ASSIGNMENT");
}

// The limit lets ReadRow fit every stored name and its NUL into kRowBufferSize bytes.
std::string CutName(std::string name) {
  return std::string(platform::CutCp932Bytes(name, kLayerNameMaxBytes));
}

// Reads the raw text of a string literal starting after its opening quote at text[pos];
// returns the position after the closing quote, or npos when the string is not closed.
std::size_t ReadQuoted(std::string_view text, std::size_t pos, std::string& raw) {
  while (pos < text.size()) {
    const auto c = static_cast<unsigned char>(text[pos]);
    // A quote (0x27) lies below the trail byte range, so a pair can never swallow the closing
    // quote.
    if (platform::IsCp932LeadByte(c) && pos + 1 < text.size() &&
        IsCp932TrailByte(static_cast<unsigned char>(text[pos + 1]))) {
      raw.append(text.substr(pos, 2));
      pos += 2;
    } else if (c == '\'') {
      // A doubled quote stands for one: the literal 'a''b' gives the raw text a'b.
      if (pos + 1 < text.size() && text[pos + 1] == '\'') {
        raw.push_back('\'');
        pos += 2;
      } else {
        return pos + 1;
      }
    } else {
      raw.push_back(char(c));
      ++pos;
    }
  }
  return std::string_view::npos;
}

// Layer names of the layer_feature instances of one feature comment body.
void ScanFeatureComment(std::string_view body, std::vector<std::string>& names) {
  std::size_t i = 0;
  while (i < body.size()) {
    const char c = body[i];
    // Strings are stepped over whole, so the word layer_feature inside one is not taken for an
    // instance.
    if (c == '\'') {
      std::string skipped;
      i = ReadQuoted(body, i + 1, skipped);
      if (i == std::string_view::npos) return;
      continue;
    }
    const bool identStart = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!identStart) {
      ++i;
      continue;
    }
    // The identifier is taken to its end before comparing, so "my_layer_feature" does not match on
    // its tail.
    std::size_t end = i;
    while (end < body.size() && ((body[end] >= 'A' && body[end] <= 'Z') || (body[end] >= 'a' && body[end] <= 'z') ||
                                 (body[end] >= '0' && body[end] <= '9') || body[end] == '_'))
      ++end;
    const std::string_view ident = body.substr(i, end - i);
    i = end;
    if (!platform::EqualsAsciiNoCase(ident, "layer_feature")) continue;
    // Looks ahead with p and leaves i just after the identifier, so on a mismatch the main loop
    // examines the same bytes again, for example a quote that opens a string.
    std::size_t p = i;
    while (p < body.size() && IsBlank(static_cast<unsigned char>(body[p]))) ++p;
    if (p >= body.size() || body[p] != '(') continue;
    ++p;
    while (p < body.size() && IsBlank(static_cast<unsigned char>(body[p]))) ++p;
    if (p >= body.size() || body[p] != '\'') continue;
    std::string raw;
    const std::size_t after = ReadQuoted(body, p + 1, raw);
    // An unclosed string ends the scan of this comment, but the names found before it stay.
    if (after == std::string_view::npos) return;
    names.push_back(CutName(DecodeP21String(raw)));
    i = after;
  }
}

// Byte-by-byte scanner of the exchange structure, fed block by block.
class Scanner {
 public:
  void Feed(std::string_view block) {
    for (char ch : block) Step(static_cast<unsigned char>(ch));
  }

  // False when the text ended inside a comment or a string.
  bool Finish() {
    // A slash or a quote at the very end was still waiting for its next byte; with none to come,
    // the slash stands alone and the quote closes its string. Only the state is judged, so a last
    // statement without ";" passes.
    if (state_ == State::Slash) state_ = State::Normal;
    if (state_ == State::StringQuote) EndString();
    return state_ == State::Normal;
  }

  // Moves the list out of the scanner, so call it once, after Finish().
  std::vector<std::string> TakeNames() {
    return std::move(featureNames_.empty() ? assignmentNames_ : featureNames_);
  }

 private:
  // Slash, StringLead, StringQuote and CommentStar each remember one byte whose meaning depends on
  // the next, which may arrive with the next block.
  enum class State { Normal, Slash, String, StringLead, StringQuote, Comment, CommentStar };

  void Step(unsigned char c) {
    switch (state_) {
      case State::Normal: Normal(c); break;
      case State::Slash:
        if (c == '*') {
          state_ = State::Comment;
          comment_.clear();
          // Assumed to be a feature comment until CommentByte sees a byte that contradicts it.
          commentIsFeature_ = true;
        } else {
          state_ = State::Normal;
          Normal(c);
        }
        break;
      case State::String:
        if (c == '\'') {
          state_ = State::StringQuote;
        } else {
          if (wantString_) string_.push_back(char(c));
          if (platform::IsCp932LeadByte(c)) state_ = State::StringLead;
        }
        break;
      case State::StringLead:
        state_ = State::String;
        if (IsCp932TrailByte(c)) {  // may be "\" or any other ASCII byte: part of the pair
          if (wantString_) string_.push_back(char(c));
        } else {
          // The state is already String again, so a quote after a stray lead byte still closes the
          // string.
          Step(c);  // a stray lead byte: this byte stands on its own
        }
        break;
      case State::StringQuote:
        if (c == '\'') {
          if (wantString_) string_.push_back('\'');
          state_ = State::String;
        } else {
          EndString();
          Normal(c);
        }
        break;
      case State::Comment:
        if (c == '*') state_ = State::CommentStar;
        else CommentByte(c);
        break;
      case State::CommentStar:
        if (c == '/') {
          EndComment();
          state_ = State::Normal;
        } else {
          CommentByte('*');
          if (c == '*') break;
          CommentByte(c);
          state_ = State::Comment;
        }
        break;
    }
  }

  void Normal(unsigned char c) {
    if (c == '/') {
      state_ = State::Slash;
      return;
    }
    if (c == '\'') {
      state_ = State::String;
      string_.clear();
      // Only a string that is the very first thing in the parameters is the name: in
      // ('C-BMK','',(#1)) the first string finds the counter at 0, the second does not. A "$" in
      // first place also counts, so a later string is not mistaken for the name.
      wantString_ = nameWanted_ && tokensInParams_ == 0;
      ++tokensInParams_;
      return;
    }
    if (c == ';') {
      // Resets at any depth, so an unbalanced parenthesis spoils no more than its own statement.
      ResetStatement();
      return;
    }
    if (IsBlank(c)) return;
    if (depth_ == 0) {
      if (c == '(') {
        depth_ = 1;
        nameWanted_ = !headOverflow_ && IsLayerAssignmentHead(head_);
        tokensInParams_ = 0;
      } else if (head_.size() < kHeadLimit) {
        head_.push_back(char(c));
      } else {
        headOverflow_ = true;
      }
      return;
    }
    if (c == '(') ++depth_;
    else if (c == ')') --depth_;
    ++tokensInParams_;
  }

  void EndString() {
    state_ = State::Normal;
    if (wantString_) {
      assignmentNames_.push_back(CutName(DecodeP21String(string_)));
      // One name per statement.
      nameWanted_ = false;
    }
    wantString_ = false;
  }

  // Compares the first three bytes as they come: "SYM" passes with "S" and is dropped at "SY", and
  // a blank before "SXF" is refused at once. After that the comment is held whole until it ends.
  void CommentByte(unsigned char c) {
    if (!commentIsFeature_) return;
    comment_.push_back(char(c));
    // Only comments that open with "SXF" carry features; others are not kept.
    if (comment_.size() <= 3 && !std::string_view("SXF").starts_with(comment_)) {
      commentIsFeature_ = false;
      comment_.clear();
    }
  }

  void EndComment() {
    // The size test is needed because a short comment such as "SX" never contradicted the prefix
    // and still has its flag set.
    if (commentIsFeature_ && comment_.size() >= 3) ScanFeatureComment(comment_, featureNames_);
    comment_.clear();
  }

  void ResetStatement() {
    head_.clear();
    headOverflow_ = false;
    depth_ = 0;
    nameWanted_ = false;
    tokensInParams_ = 0;
  }

  State state_ = State::Normal;
  // Bytes of the statement outside parentheses, without blanks, strings or comments.
  std::string head_;
  bool headOverflow_ = false;
  int depth_ = 0;
  bool nameWanted_ = false;
  // Nonblank bytes and strings seen since the parameters opened; only whether it is 0 matters.
  int tokensInParams_ = 0;
  bool wantString_ = false;
  std::string string_;
  std::string comment_;
  bool commentIsFeature_ = false;
  std::vector<std::string> assignmentNames_;
  std::vector<std::string> featureNames_;
};

// An exchange structure opens with "ISO-10303-21;", after blanks and comments at most. A
// file without it (a text file named .P21, a compressed drawing) is no drawing to list.
bool OpensAsExchangeStructure(std::string_view head) {
  constexpr std::string_view kOpening = "ISO-10303-21;";
  std::size_t i = 0;
  while (i < head.size()) {
    if (IsBlank(static_cast<unsigned char>(head[i]))) {
      ++i;
    } else if (head.substr(i, 2) == "/*") {
      const std::size_t close = head.find("*/", i + 2);
      // Only the first block is looked at, so an opening comment that does not close within it
      // makes the file unreadable.
      if (close == std::string_view::npos) return false;
      i = close + 2;
    } else {
      break;
    }
  }
  // substr clips at the end of the text, so a file that stops short of the full opening compares
  // unequal.
  return platform::EqualsAsciiNoCase(head.substr(i, kOpening.size()), kOpening);
}

}  // namespace

P21LayerList ReadP21LayerNames(const std::filesystem::path& path) {
  P21LayerList result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = P21Status::CannotOpen;
    result.error = "図面ファイルを開けません。";
    return result;
  }
  Scanner scanner;
  // One block per thread for every drawing it reads: a caller that reads many small ones
  // (a fuzzer, a folder of drawings) does not allocate and clear a megabyte for each.
  thread_local std::string block(kReadBlock, '\0');
  bool first = true;
  while (in) {
    in.read(block.data(), std::streamsize(block.size()));
    // The buffer still holds bytes of earlier reads, so only the first got bytes count. The last,
    // short read puts the stream in a failed state but its bytes are still fed before the loop
    // ends.
    const auto got = static_cast<std::size_t>(in.gcount());
    // Tested before the check for got == 0, so an empty file is Unreadable and not a drawing
    // without layers.
    if (first && !OpensAsExchangeStructure(std::string_view(block.data(), got))) {
      result.status = P21Status::Unreadable;
      result.error = "SXFの図面ファイルではありません。";
      return result;
    }
    first = false;
    if (got == 0) break;
    scanner.Feed(std::string_view(block.data(), got));
  }
  // Only bad() means a read error here; reaching the end of the file sets the fail bit as well.
  if (in.bad()) {
    result.status = P21Status::Unreadable;
    result.error = "図面ファイルを読めません。";
    return result;
  }
  if (!scanner.Finish()) {
    result.status = P21Status::Unreadable;
    result.error = "図面ファイルの注釈または文字列が閉じていません。";
    return result;
  }
  result.status = P21Status::Ok;
  result.names = scanner.TakeNames();
  return result;
}

int P21LayerTable::Open(const std::filesystem::path& path) {
  last_ = ReadP21LayerNames(path);
  next_ = 0;
  if (last_.status != P21Status::Ok) last_.names.clear();
  return last_.status == P21Status::Ok ? 0 : 1;
}

// With the names A and B the calls give A with flag 0, B with flag 1, then an empty row with flag
// 1. A drawing without layers gives the empty row at once. Clearing all 257 bytes first leaves the
// NUL after a name of the full 256.
int P21LayerTable::ReadRow(char* row, int* endFlag) {
  std::memset(row, 0, kRowBufferSize);
  if (next_ < last_.names.size()) {
    const std::string& name = last_.names[next_++];
    std::memcpy(row, name.data(), std::min(name.size(), kLayerNameMaxBytes));
  }
  *endFlag = next_ >= last_.names.size() ? 1 : 0;
  return 0;
}

// Also resets the status to CannotOpen and clears the error text, so read LastStatus() and
// LastError() before closing.
int P21LayerTable::Close() {
  last_ = {};
  next_ = 0;
  return 0;
}

}  // namespace varnel::lister
