// What a parse does at its limits and when memory runs out: it stops, says so, and never
// passes a document it did not read whole. The limits are set small for the tests; the
// shapes are the ones that take libxml2 unbounded time or memory at full size.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/photo_file.h"
#include "helpers/scratch.h"
#include "helpers/xml_allocation.h"
#include "platform/medium_file.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::XmlAllocationFailure;

XmlLimits SmallLimits() {
  XmlLimits limits;
  limits.maxFileBytes = 4096;
  limits.maxAttributes = 4;
  limits.maxBlankRun = 100;
  limits.maxText = 100;
  limits.maxEntityText = 100;
  limits.maxModelParticles = 4;
  limits.maxDtdParticles = 8;
  return limits;
}

// A document whose internal subset holds the declarations given.
std::string WithSubset(const std::string& subset, const std::string& root) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE r [" + subset + "]>\n" + root + "\n";
}

std::string AttributeDeclarations(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "<!ATTLIST r a" + std::to_string(i) + " CDATA '1'>";
  return text;
}

std::string Attributes(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
  return text;
}

const std::string kDecl = "<?xml version=\"1.0\"?>\n";
const std::string kBlanks = std::string(60, ' ') + std::string(41, '\n');  // 101 blanks

enum class Outcome { Read, Broken, OverLimit };

struct Shape {
  const char* what;
  std::string bytes;
  Outcome outcome;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"a small document", kDecl + "<r><a b='1'>x</a></r>\n", Outcome::Read},
      {"a file beyond its size limit", kDecl + "<r>" + std::string(5000, 'x') + "</r>", Outcome::OverLimit},
      {"attributes up to the limit", kDecl + "<r" + Attributes(4) + "/>", Outcome::Read},
      {"one attribute too many", kDecl + "<r" + Attributes(5) + "/>", Outcome::OverLimit},
      {"namespace declarations count too", kDecl + "<r xmlns:a='u'" + Attributes(4) + "/>", Outcome::OverLimit},
      {"an = inside a value is no attribute", kDecl + "<r a='x=y=z=w=v'/>", Outcome::Read},
      {"markup in a comment is no element", kDecl + "<!-- <e" + Attributes(9) + "> --><r/>", Outcome::Read},
      {"quotes in a comment open no value", kDecl + "<!-- it's --><r" + Attributes(5) + "/>", Outcome::OverLimit},
      {"the internal subset's declarations", kDecl + "<!DOCTYPE r [<!ENTITY e 'a=b=c=d=e=f'><!-- ' -->]><r>&e;</r>",
       Outcome::Read},
      {"blanks up to the limit before the root", kDecl + std::string(99, '\n') + "<r/>", Outcome::Read},
      {"a run of blanks before the root", kDecl + kBlanks + "<r/>", Outcome::OverLimit},
      {"a run of blanks after the root", kDecl + "<r/>" + kBlanks, Outcome::OverLimit},
      {"a run of blanks between elements", kDecl + "<r><a/>" + kBlanks + "<b/></r>", Outcome::OverLimit},
      {"blanks up to the limit between elements", kDecl + "<r><a/>" + std::string(50, '\n') + std::string(50, ' ') + "<b/></r>",
       Outcome::Read},
      {"two runs of blanks parted by an element", kDecl + "<r>" + std::string(60, ' ') + "<a/>" + std::string(60, '\n') + "</r>",
       Outcome::Read},
      {"a run of blanks in a start tag", kDecl + "<r" + kBlanks + "a='1'/>", Outcome::OverLimit},
      {"blanks in a value are its text", kDecl + "<r a='" + kBlanks + "'/>", Outcome::Read},
      {"a run of blanks in an end tag", kDecl + "<r></r" + kBlanks + ">", Outcome::OverLimit},
      {"a run of blanks in the document type", kDecl + "<!DOCTYPE r" + kBlanks + "[]><r/>", Outcome::OverLimit},
      {"blanks in a start tag broken by an attribute",
       kDecl + "<r" + std::string(60, ' ') + "a='1'" + std::string(60, ' ') + "/>", Outcome::Read},
      {"a quoted > does not end the tag", kDecl + "<r z='>'" + Attributes(4) + "/>", Outcome::OverLimit},
      {"blanks broken by text", kDecl + "<r>" + std::string(40, ' ') + "x" + std::string(40, ' ') + "<a/>" +
                                    std::string(60, ' ') + "x" + std::string(39, ' ') + "</r>",
       Outcome::Read},
      {"a text beyond the text limit", kDecl + "<r>" + std::string(60, 'x') + "&amp;" + std::string(40, 'x') + "</r>",
       Outcome::OverLimit},
      {"texts broken by markup", kDecl + "<r>" + std::string(60, 'x') + "<!---->" + std::string(60, 'x') + "</r>",
       Outcome::Read},
      {"a comment beyond the text limit", kDecl + "<!--" + std::string(110, 'c') + "--><r/>", Outcome::OverLimit},
      {"a PI beyond the text limit", kDecl + "<?p " + std::string(110, 'p') + "?><r/>", Outcome::OverLimit},
      {"a CDATA section beyond the text limit", kDecl + "<r><![CDATA[" + std::string(110, 'd') + "]]></r>", Outcome::OverLimit},
      {"a comment within the text limit", kDecl + "<!--" + std::string(90, 'c') + "--><r/>", Outcome::Read},
      {"nesting beyond libxml2's depth", kDecl + [] {
         std::string deep;
         for (int i = 0; i < 300; ++i) deep += "<a>";
         return deep;
       }(),
       Outcome::OverLimit},
      {"a broken document is not over a limit", kDecl + "<r><a></r>", Outcome::Broken},
      {"entity references up to the limit", WithSubset("<!ENTITY e '" + std::string(50, 'e') + "'>", "<r>&e;&e;</r>"),
       Outcome::Read},
      {"entity references beyond the limit, each under the text limit",
       WithSubset("<!ENTITY e '" + std::string(50, 'e') + "'>", "<r>&e;<a/>&e;<a/>&e;</r>"), Outcome::OverLimit},
      {"an entity counts with the entities it references",
       WithSubset("<!ENTITY e '" + std::string(30, 'e') + "'><!ENTITY f '&e;&e;&e;&e;'>", "<r>&f;</r>"),
       Outcome::OverLimit},
      {"references in attribute values count too",
       WithSubset("<!ENTITY e '" + std::string(40, 'e') + "'>", "<r a='&e;' b='&e;' c='&e;'/>"), Outcome::OverLimit},
      {"an entity declared but never referenced",
       WithSubset("<!ENTITY e '" + std::string(90, 'e') + "'><!ENTITY f '&e;&e;&e;&e;'>", "<r>&e;</r>"), Outcome::Read},
      {"attribute declarations up to the limit", WithSubset(AttributeDeclarations(4), "<r/>"), Outcome::Read},
      {"one attribute declaration too many", WithSubset(AttributeDeclarations(5), "<r/>"), Outcome::OverLimit},
      {"attribute declarations count per element",
       WithSubset(AttributeDeclarations(4) + "<!ATTLIST s a CDATA '1'>", "<r/>"), Outcome::Read},
      {"a content model up to its limit", WithSubset("<!ELEMENT r (a?,b?,(c|d)?)>", "<r/>"), Outcome::Read},
      {"a content model beyond its limit", WithSubset("<!ELEMENT r (a?,b?,(c|d|e)?)>", "<r/>"), Outcome::OverLimit},
      {"content models beyond the limit of the whole DTD",
       WithSubset("<!ELEMENT r (a,b,c)><!ELEMENT a (b,c)><!ELEMENT b (c,r,a,b)>", "<r/>"), Outcome::OverLimit},
  };
  return shapes;
}

// Both parses of every shape: the document parse and the streamed one.
void ExpectOutcomes(const std::vector<Shape>& shapes, const XmlLimits& limits) {
  ScratchDir dir;
  const fs::path file = dir / "A.XML";
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    testing::WriteBytes(file, shape.bytes);
    const bool overLimit = shape.outcome == Outcome::OverLimit;
    const bool read = shape.outcome == Outcome::Read;

    XmlParseOptions options;
    options.loadDtd = false;
    options.validate = false;
    options.limits = limits;
    const XmlParseResult parsed = ParseXmlFile(file, options);
    EXPECT_EQ(parsed.overLimit, overLimit) << parsed.errorText;
    EXPECT_EQ(parsed.wellFormed, read) << parsed.errorText;
    EXPECT_EQ(bool(parsed.document), read);
    if (overLimit) {
      EXPECT_EQ(parsed.errorText, kXmlOverLimitText);
    }
    EXPECT_FALSE(parsed.incomplete);

    MediumFileReader reader(dir.path(), file);
    const XmlStreamResult streamed = StreamXmlFile(reader, file, limits);
    EXPECT_EQ(streamed.overLimit, overLimit) << streamed.errorText;
    EXPECT_EQ(streamed.wellFormed, read) << streamed.errorText;
    if (overLimit) {
      EXPECT_EQ(streamed.errorText, kXmlOverLimitText);
    }
  }
}

TEST(XmlLimits, EveryParseStopsAtItsLimitsAndSaysSo) { ExpectOutcomes(Shapes(), SmallLimits()); }

std::string Repeated(const std::string& part, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += part;
  return text;
}

// The elements of a file, and the tree its elements, attributes and texts make against the
// bytes read so far: a file of many small nodes is over the limit however small it is, the
// same nodes in a longer file (or below the tree's allowance) are not.
TEST(XmlLimits, ElementsAndTheTreeAgainstTheFile) {
  XmlLimits limits;
  limits.maxElements = 8;
  limits.treeAllowance = 2048;  // 16 nodes
  const std::vector<Shape> shapes = {
      {"elements up to the limit", kDecl + "<r>" + Repeated("<a/>", 7) + "</r>", Outcome::Read},
      {"one element too many", kDecl + "<r>" + Repeated("<a>x</a>", 8) + "</r>", Outcome::OverLimit},
      {"markup in a comment or CDATA section is no element",
       kDecl + "<!--" + Repeated("<a/>", 9) + "--><r><![CDATA[" + Repeated("<a/>", 9) + "]]></r>", Outcome::Read},
      {"small texts beyond the allowance and 8 times the file", kDecl + "<r>" + Repeated("x<!---->", 10) + "</r>",
       Outcome::OverLimit},
      {"the same texts in a longer file", kDecl + "<r>" + Repeated("x" + std::string(40, ' ') + "<!---->", 10) + "</r>",
       Outcome::Read},
      {"attributes are nodes of the tree", kDecl + Repeated("<!---->", 8) + "<r a='1' b='2' c='3' d='4'/>",
       Outcome::OverLimit},
      {"blanks between elements are no text", kDecl + "<r>" + Repeated(std::string(20, ' ') + "<a/>", 7) + "</r>",
       Outcome::Read},
  };
  ExpectOutcomes(shapes, limits);
}

// References to the document's own entities are counted as the file streams in, in the
// content and in attribute values; the predefined ones and character references are
// characters and not counted.
TEST(XmlLimits, ReferencesToTheDocumentsEntitiesAreCounted) {
  XmlLimits limits;
  limits.maxEntityReferences = 4;
  const std::string subset = "<!ATTLIST r a CDATA #IMPLIED><!ENTITY e 'x'>";
  const std::vector<Shape> shapes = {
      {"references up to the limit", WithSubset(subset, "<r>&e;&e;<a>&e;</a>&e;</r>"), Outcome::Read},
      {"one reference too many", WithSubset(subset, "<r>&e;&e;<a>&e;</a>&e;&e;</r>"), Outcome::OverLimit},
      {"in attribute values too", WithSubset(subset, "<r a='&e;&e;&e;'>&e;&e;</r>"), Outcome::OverLimit},
      {"predefined and character references are characters",
       WithSubset(subset, "<r a='&amp;&lt;&#65;'>" + Repeated("&amp;&lt;&gt;&quot;&apos;&#65;&#x42;", 10) + "&e;</r>"),
       Outcome::Read},
      {"a reference in an entity is counted with the entity's text",
       WithSubset(subset + "<!ENTITY f '&e;&e;&e;&e;&e;&e;'>", "<r>&f;</r>"), Outcome::Read},
  };
  ExpectOutcomes(shapes, limits);
}

// The largest management file of a deliverable, a photo file of 50,000 photos with every
// element of a photo written, is read whole within the default limits, by both parses.
TEST(XmlLimits, APhotoFileOf50000PhotosIsReadWhole) {
  ScratchDir dir;
  const fs::path file = dir / "PHOTO.XML";
  testing::WritePhotoFile(file, 50000);
  XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  const XmlParseResult parsed = ParseXmlFile(file, options);
  EXPECT_TRUE(parsed.wellFormed) << parsed.errorText;
  ASSERT_TRUE(parsed.document);
  std::size_t photos = 0;
  for (const xmlNode* n = xmlDocGetRootElement(parsed.document.get())->children; n != nullptr; n = n->next) {
    photos += n->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(n->name)) != "基礎情報";
  }
  EXPECT_EQ(photos, 50000u);
  MediumFileReader reader(dir.path(), file);
  const XmlStreamResult streamed = StreamXmlFile(reader, file);
  EXPECT_TRUE(streamed.wellFormed) << streamed.errorText;
}

// The streamed parse builds no text, but measures it as the parse that does: a text beyond
// libxml2's limit is over the limit in both.
TEST(XmlLimits, ATextBeyondTheLimitIsTheSameInBothParses) {
  ScratchDir dir;
  const fs::path file = dir / "A.XML";
  for (const auto& [text, overLimit] : {std::pair{std::string(kMaxXmlText, 'x'), false},
                                        std::pair{std::string(kMaxXmlText + 1, 'x'), true}}) {
    testing::WriteBytes(file, kDecl + "<r>" + text + "</r>");
    XmlParseOptions options;
    options.loadDtd = false;
    options.validate = false;
    EXPECT_EQ(ParseXmlFile(file, options).overLimit, overLimit) << text.size();
    MediumFileReader reader(dir.path(), file);
    EXPECT_EQ(StreamXmlFile(reader, file).overLimit, overLimit) << text.size();
  }
}

// A DTD beyond its size limit is not read: the document is not valid, and says why.
TEST(XmlLimits, ADtdBeyondItsLimitIsNotRead) {
  ScratchDir dir;
  testing::WriteBytes(dir / "R.DTD", "<!ELEMENT r EMPTY>\n" + std::string(200, ' '));
  testing::WriteBytes(dir / "A.XML", kDecl + "<!DOCTYPE r SYSTEM \"R.DTD\">\n<r/>\n");
  XmlParseOptions options;
  options.allowedEntityRoots = {dir.path()};
  EXPECT_TRUE(ParseXmlFile(dir / "A.XML", options).valid);
  options.limits.maxDtdBytes = 100;
  const XmlParseResult parsed = ParseXmlFile(dir / "A.XML", options);
  EXPECT_FALSE(parsed.valid);
  EXPECT_EQ(parsed.errorText, kDtdOverLimitText);
}

int ElementCount(const xmlNode* node) {
  int count = 0;
  for (const xmlNode* child = node ? node->children : nullptr; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) count += 1 + ElementCount(child);
  }
  return count;
}

// Memory that runs out at any allocation of libxml2 never gives a document that passes with
// less than all of it: the parse then is broken off, and says it was.
// (The DTD is the document's own: libxml2 2.9 loses an external DTD's input when memory runs
// out while it loads one.)
TEST(XmlLimits, AParseThatRanOutOfMemoryNeverPasses) {
  ScratchDir dir;
  const std::string dtd = "<!ELEMENT r (a*)>\n<!ELEMENT a (#PCDATA)>\n<!ATTLIST r v CDATA #FIXED \"1\">\n";
  std::string body;
  for (int i = 0; i < 40; ++i) body += "<a>text " + std::to_string(i) + "</a>\n";
  testing::WriteBytes(dir / "A.XML", kDecl + "<!DOCTYPE r [\n" + dtd + "]>\n<r>\n" + body + "</r>\n");
  XmlParseOptions options;

  std::size_t allocations = 0;
  {
    XmlAllocationFailure counting(0);
    const XmlParseResult whole = ParseXmlFile(dir / "A.XML", options);
    ASSERT_TRUE(whole.ok()) << whole.errorText;
    ASSERT_EQ(ElementCount(xmlDocGetRootElement(whole.document.get())), 40);
    allocations = XmlAllocationFailure::Allocations();
  }
  ASSERT_GT(allocations, 10u);
  int toldIncomplete = 0;
  for (std::size_t from = 1; from <= allocations; ++from) {
    SCOPED_TRACE(from);
    XmlAllocationFailure failing(from);
    const XmlParseResult r = ParseXmlFile(dir / "A.XML", options);
    if (r.ok()) {
      EXPECT_EQ(ElementCount(xmlDocGetRootElement(r.document.get())), 40);
      EXPECT_FALSE(r.incomplete);
    } else {
      EXPECT_FALSE(r.document && r.incomplete);
    }
    toldIncomplete += r.incomplete ? 1 : 0;
  }
  EXPECT_GT(toldIncomplete, 0);

  for (std::size_t from = 1; from <= allocations; ++from) {
    SCOPED_TRACE(from);
    XmlAllocationFailure failing(from);
    MediumFileReader reader(dir.path(), dir / "A.XML");
    const XmlStreamResult r = StreamXmlFile(reader, dir / "A.XML");
    EXPECT_FALSE(r.wellFormed && r.incomplete);
  }
}

}  // namespace
}  // namespace varnel::platform
