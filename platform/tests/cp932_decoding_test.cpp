// CP932 decoding against iconv "CP932" itself, the reference it must match: through the XML
// parser's encoding handler (with the stops and codes of libxml2's own iconv handler) and
// through Cp932ToUtf8.
#include <gtest/gtest.h>
#include <iconv.h>
#include <libxml/encoding.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

struct Chunk {
  int code = 0;  // libxml2's: 0 done, -1 output full, -2 invalid input, -3 incomplete input
  int consumed = 0;
  std::string output;
  bool operator==(const Chunk&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Chunk& c) {
  os << "{code " << c.code << ", consumed " << c.consumed << ", output";
  for (unsigned char b : c.output) os << ' ' << std::hex << static_cast<int>(b) << std::dec;
  return os << '}';
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // One call as libxml2 makes it for its iconv handlers.
  Chunk Convert(const std::string& in, std::size_t outCapacity) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(outCapacity, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    std::size_t srcLeft = in.size();
    std::size_t dstLeft = outCapacity;
    const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
    Chunk c;
    c.consumed = static_cast<int>(in.size() - srcLeft);
    c.output = out.substr(0, outCapacity - dstLeft);
    if (srcLeft != 0 || r == static_cast<std::size_t>(-1)) c.code = errno == EILSEQ ? -2 : errno == E2BIG ? -1 : -3;
    return c;
  }

 private:
  iconv_t cd_;
};

Chunk CallHandler(xmlCharEncodingInputFunc f, const std::string& in, std::size_t outCapacity) {
  std::string out(outCapacity, '\0');
  int inLength = static_cast<int>(in.size());
  int outLength = static_cast<int>(outCapacity);
  Chunk c;
  c.code = f(reinterpret_cast<unsigned char*>(out.data()), &outLength,
             reinterpret_cast<const unsigned char*>(in.data()), &inLength);
  c.consumed = inLength;
  c.output = out.substr(0, static_cast<std::size_t>(outLength));
  return c;
}

// The handler the parsers take for a document declared Shift_JIS, and iconv beside it.
class Cp932Decoding : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(reference_.ok());
    InitXml();
    handler_ = xmlFindCharEncodingHandler("Shift_JIS");
    ASSERT_NE(handler_, nullptr);
    ASSERT_NE(handler_->input, nullptr) << "the parser decodes Shift_JIS with iconv";
  }

  Iconv reference_{"UTF-8", "CP932"};
  xmlCharEncodingHandlerPtr handler_ = nullptr;
};

// Cp932ToUtf8's promise: iconv's text, one U+FFFD for each byte iconv stops at.
std::string Lenient(Iconv& reference, const std::string& in) {
  const Chunk c = reference.Convert(in, in.size() * 4);
  if (c.code == 0) return c.output;
  return c.output + "\xEF\xBF\xBD" + Lenient(reference, in.substr(static_cast<std::size_t>(c.consumed) + 1));
}

TEST_F(Cp932Decoding, EveryOneAndTwoByteInputAsIconv) {
  std::vector<std::string> inputs;
  for (int a = 0; a < 256; ++a) {
    inputs.push_back(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) inputs.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
  }
  int failures = 0;
  for (const std::string& in : inputs) {
    const Chunk expected = reference_.Convert(in, 16);
    const Chunk got = CallHandler(handler_->input, in, 16);
    bool ok = false;
    const std::string text = Cp932ToUtf8(in, &ok);
    const bool same = got == expected && text == Lenient(reference_, in) && ok == (expected.code == 0);
    if (!same && ++failures <= 10) {
      ADD_FAILURE() << std::hex << static_cast<int>(static_cast<unsigned char>(in[0])) << " "
                    << (in.size() > 1 ? static_cast<int>(static_cast<unsigned char>(in[1])) : -1) << std::dec
                    << ": handler " << got << ", iconv " << expected << "; text ok " << ok;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Texts whose UTF-8 form outgrows the room first given to it: half-width kana and bad bytes
// take three bytes for one, among pairs and ASCII.
TEST_F(Cp932Decoding, LongTextsAsIconvWhateverTheyGrowTo) {
  const auto times = [](const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
  };
  const std::vector<std::string> inputs = {
      times("\xB1", 1000),                       // half-width kana only
      times("\xFF", 700),                        // bad bytes only
      times("\x82\xA0\xB1", 500),                // pairs and kana
      times("\x83\x5C", 800),                    // pairs whose trail byte is ASCII
      times("abc\xB1\xFFxyz\x88\x9F", 400),      // everything
  };
  for (const std::string& in : inputs) {
    bool ok = true;
    EXPECT_EQ(Cp932ToUtf8(in, &ok), Lenient(reference_, in)) << in.size() << " bytes";
  }
}

// The parser gives the handler a bounded output buffer: where a character no longer fits it
// must stop as iconv does, and still report bad bytes that follow a full buffer.
TEST_F(Cp932Decoding, StopsAsIconvForEveryOutputSize) {
  const std::vector<std::string> inputs = {
      "a\xB1\x82\xA0z",     // one, three and three UTF-8 bytes, then one
      "a\xB1\xFF",          // an invalid byte after a full buffer
      "a\xB1\x85\x40",      // an invalid pair
      "a\xB1\x82",          // a lead byte at the end of the chunk
      "\x87\x40\xFA\x40",   // extension characters
      "",
      // Runs of ASCII, which go eight bytes at a time, ending at a character, a bad byte,
      // a lead byte at the end and the end itself.
      "abcdefghij\x82\xA0klmnopqrstuvwxyz\xB1",
      "0123456\x82\xA0" "01234567\xFF" "89abcdefg",
      "01234567" "89abcdef",
      "012345678\x82",
  };
  for (const std::string& in : inputs) {
    for (std::size_t capacity = 0; capacity <= std::max<std::size_t>(10, in.size() * 3); ++capacity) {
      EXPECT_EQ(CallHandler(handler_->input, in, capacity), reference_.Convert(in, capacity))
          << "input of " << in.size() << " bytes, output of " << capacity;
    }
  }
}

// Writing through the handler stays iconv's: its choice among duplicate codes, its stops.
TEST_F(Cp932Decoding, WritingStaysWithIconv) {
  Iconv writer("CP932", "UTF-8");
  ASSERT_TRUE(writer.ok());
  ASSERT_NE(handler_->output, nullptr);
  const std::vector<std::string> inputs = {
      "工事①ⅰ￢∵≒ｱ\\~",  // codes with two CP932 forms among them
      "a😀b",              // no CP932 form
      "a\xE3\x81",         // cut inside a character
  };
  for (const std::string& in : inputs) {
    for (std::size_t capacity : {std::size_t{0}, std::size_t{3}, std::size_t{64}}) {
      EXPECT_EQ(CallHandler(handler_->output, in, capacity), writer.Convert(in, capacity)) << in << " " << capacity;
    }
  }
}

// Utf8ToCp932's promise: iconv's bytes, one "?" for each character iconv cannot take.
TEST_F(Cp932Decoding, EncodingAsIconvForEveryBmpCharacterAndBrokenText) {
  Iconv writer("CP932", "UTF-8");
  ASSERT_TRUE(writer.ok());
  for (char32_t u = 0x80; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const std::string one = Utf32ToUtf8(std::u32string(1, u));
    const Chunk expected = writer.Convert(one, 8);
    bool ok = false;
    const std::string got = Utf8ToCp932(one, &ok);
    ASSERT_EQ(ok, expected.code == 0) << std::hex << static_cast<unsigned>(u);
    ASSERT_EQ(got, expected.code == 0 ? expected.output : std::string("?")) << std::hex << static_cast<unsigned>(u);
    ASSERT_EQ(Cp932Length(one), got.size()) << std::hex << static_cast<unsigned>(u);
  }
  // Texts the table cannot take whole go to iconv: the same bytes either way.
  struct Case {
    std::string in;
    std::string out;
    bool ok;
  };
  const Case cases[] = {
      {"工事①a", "\x8D\x48\x8E\x96\x87\x40" "a", true},
      {"工😀事", "\x8D\x48?\x8E\x96", false},
      {"工\xE3\x81", "\x8D\x48??", false},
      {"\xC0\x80工", "?\x8D\x48", false},
      {"\xED\xA0\x80工", "?\x8D\x48", false},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(Utf8ToCp932(c.in, &ok), c.out) << c.in;
    EXPECT_EQ(ok, c.ok) << c.in;
    EXPECT_EQ(Cp932Length(c.in), c.out.size()) << c.in;  // counted without the text, the same
  }
}

}  // namespace
}  // namespace varnel::platform
