// The raw-text scans, one table for what their callers rely on: block edges, no hit,
// a double-byte character at a block edge, letter case, and the end of the file.
#include "shared/raw_scan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "scratch.h"

// The largest single allocation of the program while a scan runs: every operator new of
// this test program comes here (its arrays and nothrow forms call it).
namespace {
std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};
}  // namespace

// The compiler cannot know that new and delete below pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gWatching.load(std::memory_order_relaxed)) {
    std::size_t seen = gLargest.load(std::memory_order_relaxed);
    while (size > seen && !gLargest.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers (stable_sort) take the nothrow form and give it back by
// the sized delete: it must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace varnel::shared {
namespace {

std::size_t LargestAllocation(const std::function<void()>& run) {
  gLargest = 0;
  gWatching = true;
  run();
  gWatching = false;
  return gLargest;
}

enum class Scan { Element, Elements, Contains, DtdVersion, Doctype, DoctypeDtd, VersionKey };

struct Case {
  const char* what;
  Scan scan;
  std::string bytes;  // the file (CP932); no file for kMissing, a folder for kFolder
  std::string arg;    // element name ("|" between several), sought text, or "photo"/"unclosed" flags
  std::size_t block;  // element scans
  std::string expected;
};

const std::string kMissing = "\x01missing";
const std::string kFolder = "\x01folder";  // a folder where the file should be

std::string J(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }
std::string Pad(std::size_t n) { return std::string(n, ' '); }

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '|') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

std::string Quoted(const std::optional<QuotedValue>& v) {
  if (!v) return "none";
  return v->value + (v->closed ? "" : "…");
}

std::string RunScan(const Case& c, const std::filesystem::path& file) {
  switch (c.scan) {
    case Scan::Element: {
      const RawElementText r = ScanElementText(file, c.arg, c.block);
      static const char* const kStatus[] = {"no file", "failed", "none", "found"};
      return std::string(kStatus[static_cast<int>(r.status)]) + ":" + r.value;
    }
    case Scan::Elements: {
      const auto r = ScanElementTexts(file, Split(c.arg), c.block);
      if (!r) return "failed";
      std::string out;
      for (std::size_t i = 0; i < r->size(); ++i) {
        if (i > 0) out += ";";
        for (std::size_t k = 0; k < (*r)[i].size(); ++k) out += (k > 0 ? "," : "") + (*r)[i][k];
      }
      return out;
    }
    case Scan::Contains: {
      const auto r = ContainsRawText(file, c.arg);
      return !r ? "no file" : *r ? "T" : "F";
    }
    case Scan::DtdVersion: return Quoted(ScanDtdVersion(file));
    case Scan::Doctype:
      return Quoted(ScanQuotedValue(file, {{"!DOCTYPE constdata SYSTEM", "!DOCTYPE gyomudata SYSTEM"}}));
    case Scan::DoctypeDtd: return ScanDoctypeDtd(file);
    case Scan::VersionKey:
      return DtdVersionOf(file, c.arg.find("photo") != std::string::npos,
                          c.arg.find("unclosed") != std::string::npos);
  }
  return {};
}

TEST(RawScan, WhatTheCallersRelyOn) {
  const std::size_t k1 = kElementBlock;
  const std::vector<Case> cases = {
      // Element text: the plug-ins' and the engine's 1024-byte blocks, the report's own.
      {"tag across a block edge", Scan::Element, Pad(1020) + J("<適用要領基準>土木202003-01</適用要領基準>"),
       "適用要領基準", k1, "found:土木202003-01"},
      {"value across a block edge", Scan::Element, Pad(1010) + "<a>0123456789ABCDEF</a>", "a", k1,
       "found:0123456789ABCDEF"},
      {"double-byte character at a block edge", Scan::Element, Pad(1020) + J("<a>漢字</a>"), "a", k1, "found:漢字"},
      {"closing tag and blanks end a block", Scan::Element, Pad(1015) + "<b></b>  <a>x</a>", "a", k1, "found:x"},
      {"first occurrence, nothing trimmed", Scan::Element, J("<r><a> 土木&amp;</a><a>2</a></r>"), "a", k1,
       "found: 土木&"},
      {"no hit", Scan::Element, "<r><b>1</b></r>", "a", k1, "none:"},
      {"letter case of the tag counts", Scan::Element, "<ABC>1</ABC>", "abc", k1, "none:"},
      {"a tag with attributes is another tag", Scan::Element, "<a x=\"1\">1</a>", "a", k1, "none:"},
      {"an empty-element tag has no value", Scan::Element, J("<適用要領基準/>"), "適用要領基準", k1, "none:"},
      {"no < after the tag: to the end", Scan::Element, "<a>tail", "a", k1, "found:tail"},
      {"tail held back when the file ends on a block edge", Scan::Element, Pad(1018) + "<a>xyz", "a", k1,
       "found:xyz"},
      {"missing file", Scan::Element, kMissing, "a", k1, "no file:"},
      {"a folder is there but cannot be read", Scan::Element, kFolder, "a", k1, "failed:"},
      {"opening tag 10 bytes before the block end", Scan::Element, Pad(54) + J("<発注年度>2024</発注年度>"),
       "発注年度", 64, "found:2024"},
      {"every occurrence of each name", Scan::Elements,
       Pad(54) + J("<発注年度>2024</発注年度>\r\n<住所>A</住所>\r\n  ") + Pad(70) + J("<住所>B</住所>\r\n"),
       "住所|発注年度|工種", 64, "A,B;2024;"},
      {"an occurrence with no < after it has no value", Scan::Elements, "<a>1</a><a>2", "a", 64, "1"},
      {"a value ended by a start tag at a block edge", Scan::Elements, Pad(54) + "<a>1<b>xyz</b><a>2</a>", "a", 64,
       "1,2"},
      {"a tag cut by every block edge", Scan::Elements, "<r><a>1</a><ab>x</ab><a>2</a>", "a|ab", 1, "1,2;x"},
      {"a value that ends where the next tag begins", Scan::Elements, "<a>1<a>2<a>", "a", 2, "1,2"},
      {"the same name twice", Scan::Elements, "<a>1</a>", "a|a", 64, "1;1"},
      {"missing file: empty lists", Scan::Elements, kMissing, "a|b", 64, ";"},
      {"a folder: no lists", Scan::Elements, kFolder, "a|b", 64, "failed"},
      // A value as an XML reader gives it: CDATA content is text, comments and PIs are passed
      // over, and a tag inside a comment or CDATA section is no element.
      {"CDATA before a text", Scan::Element, J("<シリアル番号><![CDATA[abc]]>1</シリアル番号>"), "シリアル番号", k1,
       "found:abc1"},
      {"CDATA alone", Scan::Element, "<a><![CDATA[abc]]></a>", "a", k1, "found:abc"},
      {"markup inside CDATA is text", Scan::Element, "<a><![CDATA[<b>x</b>]]></a>", "a", k1, "found:<b>x</b>"},
      {"brackets before the closing mark", Scan::Element, "<a><![CDATA[x]]]]></a>", "a", k1, "found:x]]"},
      {"comments and PIs inside a value", Scan::Element, "<a>1<!-- c -->2<?p x?>3</a>", "a", k1, "found:123"},
      {"a tag inside a comment", Scan::Element, "<r><!--<a>old</a>--><a>new</a></r>", "a", k1, "found:new"},
      {"a tag inside a PI", Scan::Element, "<r><?p <a>old</a>?><a>new</a></r>", "a", k1, "found:new"},
      {"a tag inside CDATA of another element", Scan::Element, "<r><b><![CDATA[<a>x</a>]]></b><a>y</a></r>", "a",
       k1, "found:y"},
      {"a file ending inside CDATA", Scan::Element, "<a>x<![CDATA[yz]", "a", k1, "found:xyz]"},
      {"a declaration ends a value", Scan::Element, "<a>1<!DOCTYPE x>2</a>", "a", k1, "found:1"},
      {"sections cut by every block edge", Scan::Elements,
       "<r><a>1<![CDATA[2]]]>3<!--4-->5<?p 6?>7</a><b><![CDATA[<a>x</a>]]></b><!-- <a>-</a> --><a>8</a></r>",
       "a|b", 1, "12]357,8;<a>x</a>"},
      // References are read as a reader reads them: the predefined entities, character
      // references and the entities of the internal subset (a reference in one read too, an
      // outside one standing for nothing); CDATA content is as written.
      {"an entity of the internal subset", Scan::Element,
       J("<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\" [<!ENTITY a \"abc\">]><シリアル番号>&a;1</シリアル番号>"),
       "シリアル番号", k1, "found:abc1"},
      {"an entity ending a value", Scan::Element,
       J("<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\" [\r\n <!ENTITY f '.PDF'>\r\n]>\r\n<plandata>"
         "<施工計画書オリジナルファイル名>PLA01_01&f;</施工計画書オリジナルファイル名>"),
       "施工計画書オリジナルファイル名", k1, "found:PLA01_01.PDF"},
      {"predefined and character references", Scan::Element, J("<a>A&amp;B&#x41;&#66;&lt;&#x5DE5;</a>"), "a", k1,
       "found:A&BAB<工"},
      {"references in CDATA are text", Scan::Element, "<a><![CDATA[&amp;]]>&amp;</a>", "a", k1, "found:&amp;&"},
      {"references inside an entity", Scan::Element,
       "<!DOCTYPE r [<!ENTITY e \"x\"><!ENTITY f \"&e;&#38;#38;-&#x41;\">]><r><a>&f;</a></r>", "a", k1,
       "found:x&-A"},
      {"an outside entity stands for nothing", Scan::Element,
       "<!DOCTYPE r [<!ENTITY o SYSTEM \"o.txt\">]><r><a>&o;1</a></r>", "a", k1, "found:1"},
      {"undeclared references and no references stay as written", Scan::Element, "<a>&zz;&x y&#xZ;</a>", "a", k1,
       "found:&zz;&x y&#xZ;"},
      {"the first declaration binds, a parameter entity is none", Scan::Element,
       "<!DOCTYPE r [<!ENTITY e '1'><!ENTITY e '2'><!ENTITY % p 'x'><!ENTITY p '3'>]><r><a>&e;&p;</a></r>", "a", k1,
       "found:13"},
      {"quotes, > and markup in an entity", Scan::Element,
       "<!DOCTYPE r [<!ENTITY g \"a>'b\"><!ENTITY m '<x/>q'>]><r><a>&g;p&m;</a></r>", "a", k1, "found:a>'bpq"},
      {"an entity referencing itself", Scan::Element, "<!DOCTYPE r [<!ENTITY e '&e;&e;'>]><r><a>x&e;y</a></r>",
       "a", k1, "found:xy"},
      {"references cut by every block edge", Scan::Elements,
       "<!DOCTYPE r [<!ENTITY ent \"vw\">]><r><a>1&ent;2&amp;</a><a>&ent;</a><a>&ent</a></r>", "a", 1,
       "1vw2&,vw,&ent"},

      // Contains: each 1024-byte block converted on its own, the end carried over.
      {"text across a block edge", Scan::Contains, Pad(1020) + "DOCTYPE" + Pad(10), "DOCTYPE", 0, "T"},
      {"text not there", Scan::Contains, Pad(1020) + "DOCTYPE" + Pad(10), "MISSING", 0, "F"},
      {"double-byte character cut by a block edge", Scan::Contains, Pad(1023) + J("漢字"), "漢字", 0, "F"},
      {"the character after the cut", Scan::Contains, Pad(1023) + J("漢字"), "字", 0, "T"},
      // What carries over the edge is as many characters as the text has, not bytes.
      {"characters across a block edge", Scan::Contains, Pad(1018) + J("漢字かな"), "字かな", 0, "T"},
      {"letter case counts", Scan::Contains, "<!DOCTYPE x>", "!doctype", 0, "F"},
      {"an empty text is never found", Scan::Contains, "abc", "", 0, "F"},
      {"unopenable file", Scan::Contains, kMissing, "a", 0, "no file"},

      // Quoted values after a key: 16384-byte blocks added to the text read so far.
      {"DTD version across a block edge, any key case", Scan::DtdVersion, Pad(16380) + "dtd_version=\"4.00\"", "",
       0, "4.00"},
      {"single quotes are passed over", Scan::DtdVersion, "DTD_version='3' x=\"2\"", "", 0, "2"},
      {"no DTD version", Scan::DtdVersion, "<a/>", "", 0, "none"},
      {"DTD version without its closing quote", Scan::DtdVersion, "DTD_VERSION=\"4.0", "", 0, "4.0…"},
      {"DTD version: each block converted on its own", Scan::DtdVersion,
       Pad(16370) + "DTD_VERSION=\"" + J("版") + "\"", "", 0, "\xEF\xBF\xBD\xEF\xBE\x85"},
      {"DOCTYPE of construction works", Scan::Doctype, "<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\">", "", 0,
       "INDE_C05.DTD"},
      {"DOCTYPE of design work", Scan::Doctype, "<!DOCTYPE gyomudata SYSTEM \"INDE_D08.DTD\">", "", 0,
       "INDE_D08.DTD"},
      {"DOCTYPE key with case", Scan::Doctype, "<!doctype constdata system \"X.DTD\">", "", 0, "none"},
      {"DOCTYPE of another document", Scan::Doctype, "<!DOCTYPE other SYSTEM \"X.DTD\">", "", 0, "none"},
      {"DOCTYPE bytes converted at the end", Scan::Doctype,
       Pad(16357) + "!DOCTYPE constdata SYSTEM \"" + J("版.DTD") + "\"", "", 0, "版.DTD"},

      // The DTD a DOCTYPE names, for the management file's own declaration and the boring logs.
      {"DTD of a DOCTYPE on the declaration's line", Scan::DoctypeDtd,
       "<?xml version=\"1.0\"?><!doctype gyomudata SYSTEM \" inde_d07.dtd \">", "", 0, "INDE_D07.DTD"},
      {"DTD of a DOCTYPE after a long prolog", Scan::DoctypeDtd,
       "<?xml version=\"1.0\"?>" + Pad(40000) + "<!-- c -->\r\n<!DOCTYPE BoringData SYSTEM \"BED0400.DTD\">", "", 0,
       "BED0400.DTD"},
      {"a DOCTYPE that names no DTD file", Scan::DoctypeDtd, "<!DOCTYPE a SYSTEM \"a.txt\"><a/>", "", 0, ""},
      {"no DOCTYPE", Scan::DoctypeDtd, "<a>\"X.DTD\"</a>", "", 0, ""},
      // The version an edition is looked up by.
      {"DTD version element", Scan::VersionKey, J("<a><DTDバージョン>1</DTDバージョン></a>"), "photo", 0, "1"},
      {"photo file without attribute or element", Scan::VersionKey, "<a/>", "photo", 0, "?"},
      {"other file with the element", Scan::VersionKey, J("<a><DTDバージョン>1</DTDバージョン></a>"), "", 0, "?"},
      {"unclosed value counts for the engine", Scan::VersionKey, "DTD_VERSION=\"4.0", "unclosed", 0, "4.0"},
      {"unclosed value does not for the plug-ins", Scan::VersionKey, "DTD_VERSION=\"4.0", "photo", 0, "?"},
  };
  testing::ScratchDir dir;
  for (const Case& c : cases) {
    const auto file = dir / "case.xml";
    std::filesystem::remove(file);
    if (c.bytes == kFolder) std::filesystem::create_directory(file);
    else if (c.bytes != kMissing) testing::WriteBytes(file, c.bytes);
    EXPECT_EQ(RunScan(c, file), c.expected) << c.what;
    // Read in one pass with other names, each name gets what it gets alone.
    if (c.scan == Scan::Element) {
      const std::vector<std::string> names = {"zz", c.arg, "a", "b", c.arg};
      const std::vector<RawElementText> together = ScanFirstElementTexts(file, names, c.block);
      ASSERT_EQ(together.size(), names.size()) << c.what;
      for (std::size_t i = 0; i < names.size(); ++i) {
        const RawElementText alone = ScanElementText(file, names[i], c.block);
        EXPECT_EQ(together[i].status, alone.status) << c.what << ": " << names[i];
        EXPECT_EQ(together[i].value, alone.value) << c.what << ": " << names[i];
      }
    }
  }
}

// A long stretch without markup after the declaration or an opening tag, or without the
// key, is read through with a block's memory; the scans stay one pass over the file.
TEST(RawScan, MemoryStaysABlockWhateverTheStretch) {
  const std::string stretch(256 * 1024, '\n');
  const std::size_t bound = 64 * 1024;
  testing::ScratchDir dir;
  const auto file = dir / "stretch.xml";
  struct Shape {
    const char* what;
    std::string bytes;
    std::function<std::string()> scan;
    std::string expected;
  };
  const std::string names[] = {"a", "b"};
  const std::vector<Shape> shapes = {
      {"after the declaration", "<?xml version=\"1.0\"?>" + stretch + "<a>x</a>",
       [&] { return ScanElementText(file, "a").value; }, "x"},
      {"after an opening tag", "<r>" + stretch + "<a>x</a></r>", [&] { return ScanElementText(file, "a").value; },
       "x"},
      {"every occurrence", "<r>" + stretch + "<a>x</a>" + stretch + "<b>y</b></r>",
       [&] {
         const auto all = ScanElementTexts(file, names, kElementBlock);
         return all ? (*all)[0].at(0) + (*all)[1].at(0) : std::string("failed");
       },
       "xy"},
      {"a text not there", "<r>" + stretch + "</r>", [&] { return *ContainsRawText(file, "DOCTYPE") ? "T" : "F"; },
       "F"},
      {"the DTD version after the stretch", "<r>" + stretch + "<a DTD_version=\"05\"/>",
       [&] { return Quoted(ScanDtdVersion(file)); }, "05"},
      {"no DTD version", "<r>" + stretch + "</r>", [&] { return Quoted(ScanDtdVersion(file)); }, "none"},
      {"the DOCTYPE after the stretch", stretch + "<!DOCTYPE gyomudata SYSTEM \"INDE_D08.DTD\">",
       [&] { return Quoted(ScanQuotedValue(file, {{"!DOCTYPE constdata SYSTEM", "!DOCTYPE gyomudata SYSTEM"}})); },
       "INDE_D08.DTD"},
      {"the DOCTYPE's DTD after blanks and comments", stretch + "<!-- c -->" + stretch + "<!DOCTYPE d SYSTEM \"D.DTD\">",
       [&] { return ScanDoctypeDtd(file); }, "D.DTD"},
      {"a quoted value long in coming", "DTD_VERSION=" + stretch + "\"7\"",
       [&] { return Quoted(ScanDtdVersion(file)); }, "7"},
  };
  for (const Shape& shape : shapes) {
    testing::WriteBytes(file, shape.bytes);
    std::string got;
    EXPECT_LT(LargestAllocation([&] { got = shape.scan(); }), bound) << shape.what;
    EXPECT_EQ(got, shape.expected) << shape.what;
  }
}

// A value past the cap is cut there, at a whole character, and the scan goes on after it.
TEST(RawScan, ValuesStopAtTheCap) {
  testing::ScratchDir dir;
  const auto file = dir / "long.xml";
  const std::string kanji = platform::Utf8ToCp932("漢");
  std::string value;
  while (value.size() < kMaxRawValueBytes + 10) value += kanji + "x";  // 3 bytes a step: the cap cuts a character
  testing::WriteBytes(file, "<r><a>" + value + "</a><b>y</b><a>2</a></r>");
  const std::string expected = platform::Cp932ToUtf8(platform::CutCp932Bytes(value, kMaxRawValueBytes));
  ASSERT_LT(platform::Utf8ToCp932(expected).size(), kMaxRawValueBytes);

  // (Texts this long are compared by their size first, to keep a failure's report short.)
  const std::string first = ScanElementText(file, "a").value;
  EXPECT_EQ(first.size(), expected.size());
  EXPECT_TRUE(first == expected);
  const std::string names[] = {"a", "b"};
  const auto all = ScanElementTexts(file, names, kElementBlock);
  ASSERT_TRUE(all);
  ASSERT_EQ((*all)[0].size(), 2u);
  EXPECT_TRUE((*all)[0][0] == expected);
  EXPECT_EQ((*all)[0][1], "2");
  EXPECT_EQ((*all)[1], (std::vector<std::string>{"y"}));

  for (const bool convertEachBlock : {false, true}) {
    SCOPED_TRACE(convertEachBlock);
    testing::WriteBytes(file, "<!DOCTYPE constdata SYSTEM \"" + value + "\">");
    const auto name = ScanQuotedValue(file, {{"!DOCTYPE constdata SYSTEM"}, false, convertEachBlock});
    ASSERT_TRUE(name);
    if (convertEachBlock) {  // the cap counts the converted text's bytes
      EXPECT_LE(name->value.size(), kMaxRawValueBytes);
      EXPECT_GE(name->value.size(), kMaxRawValueBytes - 2);
    } else {
      EXPECT_TRUE(name->value == expected);
    }
    EXPECT_FALSE(name->closed);
  }
}

}  // namespace
}  // namespace varnel::shared
