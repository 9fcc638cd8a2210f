/*
 * Exercises ParseXmlFile and ParseXmlFileAs on small XML and DTD files that each test writes into
 * a scratch folder of its own. Document composes the XML text in UTF-8, WriteCp932 turns it into
 * CP932 bytes on disk, and Allow names the folders that DTDs and entities may come from. The tests
 * then compare validity, DTD loading, declared encoding, error text and the parsed tree. A file
 * must be on disk before the parse that reads it, and several tests overwrite one between parses
 * to change a single condition.
 */
#include "platform/xml.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/cp932.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// The title is required and comes first, and photos may follow in any number. The text carries no
// encoding declaration, so nothing in the DTD itself tells the parser that its bytes are CP932.
const char* kDtd =
    "<!ELEMENT 工事 (工事名称, 写真*)>\n"
    "<!ATTLIST 工事 DTD_version CDATA #FIXED \"05\">\n"
    "<!ELEMENT 工事名称 (#PCDATA)>\n"
    "<!ELEMENT 写真 (#PCDATA)>\n";

// The encoding argument only changes the declaration; the caller must write bytes that match it.
// An empty one leaves the attribute out. The body goes in unescaped, which lets a test pass "&x;"
// as an entity reference.
std::string Document(const std::string& encoding, const std::string& doctype, const std::string& body) {
  std::string decl = encoding.empty() ? "<?xml version=\"1.0\"?>\n"
                                      : "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
  return decl + doctype + "\n<工事>\n  <工事名称>" + body + "</工事名称>\n  <写真>P①\\1.JPG</写真>\n</工事>\n";
}

void WriteCp932(const fs::path& file, const std::string& utf8) { testing::WriteBytes(file, Utf8ToCp932(utf8)); }

// xmlNodeGetContent returns an allocated copy holding the text of the node and its descendants
// with entity references replaced, so it must be freed here. A null result becomes an empty
// string.
std::string Text(xmlNodePtr node) {
  xmlChar* c = xmlNodeGetContent(node);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

XmlParseOptions Allow(std::vector<fs::path> roots) {
  XmlParseOptions o;
  o.allowedEntityRoots = std::move(roots);
  return o;
}

TEST(Xml, ShiftJisDocumentWithDtdIsValid) {
  ScratchDir dir;
  // Japanese letters and a space in the folder name check that the relative DTD name still
  // resolves when the path is not plain ASCII.
  const fs::path work = dir / "作業 フォルダ";
  WriteCp932(work / "INDEX_C05.DTD", kDtd);
  WriteCp932(work / "INDEX_C.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"INDEX_C05.DTD\">", "橋梁補修①"));

  XmlParseResult r = ParseXmlFile(work / "INDEX_C.XML", Allow({work}));
  // Stops the test on failure, because the tree is dereferenced below.
  ASSERT_TRUE(r.document) << r.errorText;
  EXPECT_TRUE(r.wellFormed);
  EXPECT_TRUE(r.dtdLoaded);
  EXPECT_TRUE(r.valid) << r.errorText;
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.declaredEncoding, "Shift_JIS");
  EXPECT_EQ(r.errorText, "");

  xmlNodePtr root = xmlDocGetRootElement(r.document.get());
  // Read as CP932: circled digits and the backslash survive; blank text nodes are gone.
  xmlNodePtr name = root->children;
  // Document puts a line break and indent before the title. Were blank nodes kept, this first
  // child would be that whitespace and not the title element.
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(Text(name), "橋梁補修①");
  ASSERT_NE(name->next, nullptr);
  EXPECT_EQ(Text(name->next), "P①\\1.JPG");
  EXPECT_EQ(name->next->next, nullptr);
  for (xmlNodePtr n = root->children; n; n = n->next) EXPECT_EQ(n->type, XML_ELEMENT_NODE);
  // The DTD's fixed attribute default is filled in.
  xmlChar* version = xmlGetProp(root, reinterpret_cast<const xmlChar*>("DTD_version"));
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(version), "05");
  xmlFree(version);
}

TEST(Xml, DeclaredEncodingKeptAsWritten) {
  ScratchDir dir;
  WriteCp932(dir / "X.DTD", kDtd);
  for (const std::string enc : {"Shift_JIS", "SHIFT_JIS", "shift_jis", "SJIS", "x-sjis", "MS_Kanji", "csShiftJIS",
                                "Shift-JIS"}) {
    // The bytes are CP932 under every spelling, so each alias has to select the same decoding,
    // while the reported name must not be normalised.
    WriteCp932(dir / "A.XML", Document(enc, "<!DOCTYPE 工事 SYSTEM \"X.DTD\">", "①"));
    XmlParseResult r = ParseXmlFile(dir / "A.XML", Allow({dir.path()}));
    EXPECT_TRUE(r.valid) << enc << ": " << r.errorText;
    EXPECT_EQ(r.declaredEncoding, enc);
  }
  testing::WriteBytes(dir / "U.XML", Document("UTF-8", "<!DOCTYPE 工事 SYSTEM \"X.DTD\">", "①"));
  EXPECT_EQ(ParseXmlFile(dir / "U.XML", Allow({dir.path()})).declaredEncoding, "UTF-8");
  testing::WriteBytes(dir / "N.XML", Document("", "<!DOCTYPE 工事 SYSTEM \"X.DTD\">", "①"));
  // The document is UTF-8 by default here while X.DTD is still CP932, so it is valid only if the
  // two files are decoded independently.
  XmlParseResult none = ParseXmlFile(dir / "N.XML", Allow({dir.path()}));
  EXPECT_TRUE(none.valid) << none.errorText;
  EXPECT_EQ(none.declaredEncoding, "");
}

TEST(Xml, InvalidAndBrokenDocuments) {
  ScratchDir dir;
  WriteCp932(dir / "X.DTD", kDtd);
  // Well-formed but not what the DTD says.
  WriteCp932(dir / "BAD.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE 工事 SYSTEM \"X.DTD\">\n"
                              "<工事><写真>a</写真></工事>\n");
  // The required title is absent, which breaks the DTD but not the syntax: the tree is still
  // returned, together with an error text.
  XmlParseResult invalid = ParseXmlFile(dir / "BAD.XML", Allow({dir.path()}));
  EXPECT_TRUE(invalid.wellFormed);
  EXPECT_TRUE(invalid.dtdLoaded);
  EXPECT_FALSE(invalid.valid);
  EXPECT_TRUE(invalid.document);
  EXPECT_NE(invalid.errorText, "");

  // No DTD at all: well-formed, not valid.
  WriteCp932(dir / "NODTD.XML", Document("Shift_JIS", "", "a"));
  XmlParseResult noDtd = ParseXmlFile(dir / "NODTD.XML", Allow({dir.path()}));
  EXPECT_TRUE(noDtd.wellFormed);
  EXPECT_FALSE(noDtd.dtdLoaded);
  EXPECT_FALSE(noDtd.valid);

  // Not well-formed: no document, the first error kept.
  WriteCp932(dir / "BROKEN.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<工事><工事名称>a</工事>\n");
  XmlParseResult broken = ParseXmlFile(dir / "BROKEN.XML", Allow({dir.path()}));
  EXPECT_FALSE(broken.wellFormed);
  EXPECT_FALSE(broken.document);
  EXPECT_NE(broken.errorText.find("2行目"), std::string::npos) << broken.errorText;

  // A declared DTD that is not there.
  WriteCp932(dir / "NOFILE.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"INDE_C09.DTD\">", "a"));
  XmlParseResult noFile = ParseXmlFile(dir / "NOFILE.XML", Allow({dir.path()}));
  EXPECT_FALSE(noFile.valid);
  // Compared whole: a missing DTD yields this fixed text and not a parser message.
  EXPECT_EQ(noFile.errorText, kObjectNotFound);

  XmlParseResult missing = ParseXmlFile(dir / "NONE.XML", Allow({dir.path()}));
  EXPECT_FALSE(missing.wellFormed);
  EXPECT_NE(missing.errorText, "");
}

TEST(Xml, DtdLookupIgnoresLetterCaseWithinRoot) {
  ScratchDir dir;
  WriteCp932(dir / "CD" / "PHOTO" / "PHOTO05.DTD", kDtd);
  WriteCp932(dir / "CD" / "PHOTO" / "PHOTO.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"photo05.dtd\">", "a"));
  // The allowed root is the parent of the document's folder, so a root also covers its subfolders.
  XmlParseResult r = ParseXmlFile(dir / "CD" / "PHOTO" / "PHOTO.XML", Allow({dir / "CD"}));
  EXPECT_TRUE(r.valid) << r.errorText;
}

// A file read where it lies takes its DTD from the folder it stands in for, and from no other:
// the one beside it is neither needed nor read.
TEST(Xml, FileParsedAsIfElsewhereResolvesItsDtdThere) {
  ScratchDir dir;
  const fs::path program = dir / "XML";
  const fs::path work = dir / "work";
  // The extra required attribute is missing from PROBE.XML, so the outcome shows which DTD was
  // read: valid means the plain one, invalid the altered one.
  const std::string altered = std::string(kDtd) + "<!ELEMENT 追加 (#PCDATA)>\n<!ATTLIST 工事 必須 CDATA #REQUIRED>\n";
  WriteCp932(program / "PROBE.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"INDEX_C05.DTD\">", "a"));
  WriteCp932(program / "INDEX_C05.DTD", altered);
  WriteCp932(work / "INDEX_C05.DTD", kDtd);

  // Only the work folder is allowed, yet the file itself is read from the program folder: the
  // roots limit what a document pulls in, not the document named by the caller.
  XmlParseResult there = ParseXmlFileAs(program / "PROBE.XML", work / "PROBE.XML", Allow({work}));
  EXPECT_TRUE(there.valid) << there.errorText;
  EXPECT_FALSE(fs::exists(work / "PROBE.XML"));

  WriteCp932(work / "INDEX_C05.DTD", altered);
  EXPECT_FALSE(ParseXmlFileAs(program / "PROBE.XML", work / "PROBE.XML", Allow({work})).valid);
  fs::remove(work / "INDEX_C05.DTD");
  // The program folder is now allowed and does hold a DTD of that name, but allowed roots are not
  // a search path, so the lookup still fails.
  XmlParseResult missing = ParseXmlFileAs(program / "PROBE.XML", work / "PROBE.XML", Allow({work, program}));
  EXPECT_FALSE(missing.dtdLoaded);
  EXPECT_FALSE(missing.valid);
}

TEST(Xml, EntitiesOutsideAllowedRootsAreRefused) {
  ScratchDir dir;
  const fs::path allowed = dir / "work";
  WriteCp932(dir / "OUTSIDE.DTD", kDtd);
  testing::WriteBytes(dir / "secret.txt", "TOP-SECRET");
  fs::create_directories(allowed);
  // Both links have names inside the allowed folder and targets outside it, so comparing the path
  // text alone would let them through.
  fs::create_symlink(dir / "OUTSIDE.DTD", allowed / "LINK.DTD");
  fs::create_symlink(dir.path(), allowed / "UP");
  // A permitted DTD for the entity cases, so that the external entity is the only thing left to
  // refuse.
  WriteCp932(allowed / "X.DTD", kDtd);

  struct Case {
    const char* what;
    std::string doctype;
    std::string body;
  };
  const std::string secret = (dir / "secret.txt").string();
  const std::vector<Case> cases = {
      {"parent folder", "<!DOCTYPE 工事 SYSTEM \"../OUTSIDE.DTD\">", "a"},
      {"absolute path", "<!DOCTYPE 工事 SYSTEM \"" + (dir / "OUTSIDE.DTD").string() + "\">", "a"},
      {"link leading out", "<!DOCTYPE 工事 SYSTEM \"LINK.DTD\">", "a"},
      {"folder link leading out", "<!DOCTYPE 工事 SYSTEM \"UP/OUTSIDE.DTD\">", "a"},
      {"network", "<!DOCTYPE 工事 SYSTEM \"http://127.0.0.1:9/X.DTD\">", "a"},
      {"entity /etc/passwd",
       "<!DOCTYPE 工事 SYSTEM \"X.DTD\" [<!ENTITY x SYSTEM \"/etc/passwd\">]>", "&x;"},
      {"entity file URL", "<!DOCTYPE 工事 SYSTEM \"X.DTD\" [<!ENTITY x SYSTEM \"file://" + secret + "\">]>", "&x;"},
  };
  for (const Case& c : cases) {
    WriteCp932(allowed / "A.XML", Document("Shift_JIS", c.doctype, c.body));
    XmlParseResult r = ParseXmlFile(allowed / "A.XML", Allow({allowed}));
    EXPECT_FALSE(r.valid) << c.what;
    EXPECT_NE(r.errorText, "") << c.what;
    // A refused entity may still leave a tree. Its expanded text must then hold neither the usual
    // start of a passwd file nor the marker from secret.txt.
    if (r.document) {
      std::string all = Text(xmlDocGetRootElement(r.document.get()));
      EXPECT_EQ(all.find("root:"), std::string::npos) << c.what;
      EXPECT_EQ(all.find("TOP-SECRET"), std::string::npos) << c.what;
    }
  }
  // The same outside DTD is read once its folder is allowed.
  WriteCp932(allowed / "A.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"../OUTSIDE.DTD\">", "a"));
  EXPECT_TRUE(ParseXmlFile(allowed / "A.XML", Allow({allowed, dir.path()})).valid);
  // A link that stays within the root is followed.
  fs::create_symlink(allowed / "X.DTD", allowed / "SAME.DTD");
  WriteCp932(allowed / "A.XML", Document("Shift_JIS", "<!DOCTYPE 工事 SYSTEM \"SAME.DTD\">", "a"));
  // Differs from the refused LINK.DTD only in where the link ends, so links as such are not
  // rejected.
  EXPECT_TRUE(ParseXmlFile(allowed / "A.XML", Allow({allowed})).valid);
}

}  // namespace
}  // namespace varnel::platform
