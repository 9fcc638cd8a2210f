#include "platform/xml_outline.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// The outline as one line: elements as name( ... ), a "*" after one that holds text, values in [].
std::string Shape(const XmlOutline& outline) {
  std::string out = std::string(outline.TopName()) + ":";
  std::vector<std::uint32_t> open;
  const auto& items = outline.Items();
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    while (!open.empty() && open.back() == i) {
      out += ")";
      open.pop_back();
    }
    if (items[i].kind == XmlOutlineItem::Kind::Value) {
      out += "[" + std::string(outline.Value(items[i])) + "]";
      continue;
    }
    out += " " + std::string(outline.Name(items[i])) + (items[i].holdsText ? "*" : "") + "(";
    open.push_back(items[i].end);
  }
  for (; !open.empty(); open.pop_back()) out += ")";
  return out;
}

XmlParseResult Parse(const fs::path& file, XmlOutline* outline, bool keepTree = false) {
  XmlParseOptions options;
  options.allowedEntityRoots = {file.parent_path()};
  options.outline = outline;
  options.keepTree = keepTree;
  return ParseXmlFile(file, options);
}

// The document element's child elements, and whether each still holds anything.
std::vector<std::string> ChildrenLeft(const XmlParseResult& parsed) {
  std::vector<std::string> out;
  for (const xmlNode* c = xmlDocGetRootElement(parsed.document.get())->children; c != nullptr; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) out.push_back(reinterpret_cast<const char*>(c->name) + std::string(c->children ? "+" : ""));
  }
  return out;
}

const char* kDtd =
    "<!ELEMENT r (g*, t?)>\n"
    "<!ELEMENT g (a, b?)>\n"
    "<!ATTLIST g n CDATA #IMPLIED>\n"
    "<!ELEMENT a (#PCDATA | x)*>\n"
    "<!ELEMENT b (#PCDATA)>\n"
    "<!ELEMENT x EMPTY>\n"
    "<!ELEMENT t (#PCDATA)>\n";

// The outline a parse gives as it reads is the outline of the whole tree, validation tells
// the same, and the tree keeps no content of the document element's children.
TEST(XmlOutline, TheParseGivesTheOutlineOfTheTreeAndLetsGoOfItsContent) {
  struct Case {
    const char* body;
    const char* shape;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"<g><a>1</a><b>2</b></g><g><a/></g>", "r: g*( a*([1]) b*([2])) g( a())", true},
      // Blank texts, comments and PIs are no values; CDATA is, and joins the text around it.
      {"\n <g>\n  <a> x <!-- c -->y<![CDATA[ z]]></a>\n </g>\n <t>t</t>\n", "r: g*( a*([ x y z])) t*([t])", true},
      // An empty CDATA section holds no text; one of blanks does.
      {"<g><a><![CDATA[]]></a><b><![CDATA[ ]]></b></g>", "r: g*( a() b*([ ]))", true},
      // Mixed content: the values between the elements, each its own.
      {"<g><a>p<x/>q</a></g>", "r: g*( a*([p] x()[q]))", true},
      // Invalid content below a child, and children out of order, are still told.
      {"<g><b>2</b></g>", "r: g*( b*([2]))", false},
      {"<t>t</t><g><a/></g>", "r: t*([t]) g( a())", false},
      // Children let go of one after another keep each its own content: long texts,
      // attributes and comments among them.
      {"<g n=\"1\"><a>a text longer than a node holds<!-- c --></a><b>first</b></g>"
       "<g n=\"2\"><a>the second text, in the first one's nodes</a><b>2</b></g><g><a>x</a></g><t>last</t>",
       "r: g*( a*([a text longer than a node holds]) b*([first])) g*( a*([the second text, in the first one's nodes])"
       " b*([2])) g*( a*([x])) t*([last])",
       true},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    testing::WriteBytes(dir / "r.dtd", kDtd);
    const fs::path file = dir / "r.xml";
    testing::WriteBytes(file, std::string("<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"r.dtd\"><r>") + c.body + "</r>");
    const XmlParseResult whole = Parse(file, nullptr);
    XmlOutline outline;
    const XmlParseResult parsed = Parse(file, &outline);
    ASSERT_TRUE(parsed.wellFormed) << c.body;
    EXPECT_EQ(parsed.valid, c.valid) << c.body;
    EXPECT_EQ(parsed.valid, whole.valid) << c.body;
    EXPECT_EQ(parsed.errorText, whole.errorText) << c.body;
    EXPECT_EQ(Shape(outline), c.shape) << c.body;
    EXPECT_EQ(Shape(OutlineOf(xmlDocGetRootElement(whole.document.get()))), c.shape) << c.body;
    for (const std::string& child : ChildrenLeft(parsed)) EXPECT_EQ(child.find('+'), std::string::npos) << c.body;
    // Kept whole, the tree is that of the parse without an outline, and the outline the same.
    XmlOutline ofWhole;
    const XmlParseResult kept = Parse(file, &ofWhole, true);
    EXPECT_EQ(kept.valid, c.valid) << c.body;
    EXPECT_EQ(kept.errorText, whole.errorText) << c.body;
    EXPECT_EQ(Shape(ofWhole), c.shape) << c.body;
    EXPECT_EQ(ChildrenLeft(kept), ChildrenLeft(whole)) << c.body;
  }
}

// A reference to one of the document's own entities is read as what it stands for, in the
// outline and in the tree alike: its text joins the value around it, its markup is elements
// (at any depth, the document element's children too), a reference inside it is resolved
// too; an outside entity is refused and adds nothing, even where it could be read.
TEST(XmlOutline, ReferencesToTheDocumentsEntitiesAreWhatTheyStandFor) {
  struct Case {
    const char* body;
    const char* shape;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"<g><a>&e;1</a></g>", "r: g*( a*([abc1]))", true},
      {"<g><a>1&e;</a><b>&f;</b></g><g><a>&e;</a></g>", "r: g*( a*([1abc]) b*([abc-&-A])) g*( a*([abc]))", true},
      {"<g><a>p&m;</a></g>", "r: g*( a*([p] x()[q]))", true},
      {"&gg;<g><a>1</a></g>&gg;", "r: g*( a*([z])) g*( a*([1])) g*( a*([z]))", true},
      {"<g><a>&o;1</a></g>", "r: g*( a*([1]))", false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    testing::WriteBytes(dir / "r.dtd", kDtd);
    testing::WriteBytes(dir / "o.txt", "SECRET");
    const fs::path file = dir / "r.xml";
    testing::WriteBytes(file, std::string("<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"r.dtd\" [") +
                                  "<!ENTITY e \"abc\"><!ENTITY f \"&e;-&#38;#38;-&#x41;\"><!ENTITY m \"<x/>q\">" +
                                  "<!ENTITY gg \"<g><a>z</a></g>\"><!ENTITY o SYSTEM \"o.txt\">]><r>" + c.body + "</r>");
    const XmlParseResult whole = Parse(file, nullptr);
    XmlOutline outline;
    const XmlParseResult parsed = Parse(file, &outline);
    ASSERT_TRUE(parsed.wellFormed) << c.body << ": " << parsed.errorText;
    EXPECT_EQ(parsed.valid, c.valid) << c.body << ": " << parsed.errorText;
    EXPECT_EQ(whole.valid, c.valid) << c.body;
    EXPECT_EQ(Shape(outline), c.shape) << c.body;
    EXPECT_EQ(Shape(OutlineOf(xmlDocGetRootElement(whole.document.get()))), c.shape) << c.body;
    if (!c.valid) {
      EXPECT_NE(parsed.errorText.find("外部エンティティ"), std::string::npos) << parsed.errorText;
    }
  }
}

// IDs and references are validated at the document's end, from the attributes: a document
// whose DTD gives them keeps its tree, and a reference to an earlier child's ID stays valid.
TEST(XmlOutline, ADocumentWithIdsKeepsItsTree) {
  ScratchDir dir;
  testing::WriteBytes(dir / "r.dtd",
                      "<!ELEMENT r (g*)>\n<!ELEMENT g (a)>\n<!ATTLIST g id ID #IMPLIED ref IDREF #IMPLIED>\n"
                      "<!ELEMENT a (#PCDATA)>\n");
  const fs::path file = dir / "r.xml";
  testing::WriteBytes(file, "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"r.dtd\">"
                            "<r><g id=\"i1\"><a>1</a></g><g ref=\"i1\"><a>2</a></g></r>");
  XmlOutline outline;
  const XmlParseResult parsed = Parse(file, &outline);
  EXPECT_TRUE(parsed.valid) << parsed.errorText;
  EXPECT_EQ(Shape(outline), "r: g*( a*([1])) g*( a*([2]))");
  EXPECT_EQ(ChildrenLeft(parsed), (std::vector<std::string>{"g+", "g+"}));
}

// A document element without child elements: its values alone.
TEST(XmlOutline, ADocumentElementOfTextOnly) {
  ScratchDir dir;
  const fs::path file = dir / "r.xml";
  testing::WriteBytes(file, "<?xml version=\"1.0\"?><r>v<!-- c -->w</r>");
  XmlOutline outline;
  XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  options.outline = &outline;
  ASSERT_TRUE(ParseXmlFile(file, options).wellFormed);
  EXPECT_EQ(Shape(outline), "r:[vw]");
  EXPECT_EQ(outline.ElementCount(), 0u);
}

}  // namespace
}  // namespace varnel::platform
