/*
 * Runs XmlWalker over small documents and compares the elements dispatched, the texts recorded and
 * the progress messages with expected lists. The fixture's Walk stores the document as a CP932
 * file, walks it by the parser's outline and again by the libxml2 tree, and requires both to
 * agree. Parse, Root and Walk share ctx and result, so Root() belongs to the latest Parse. The
 * expected lists begin with an entry of empty name, which stands for the root element.
 */
#include "runtime/xml_walk.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "platform/atoms.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"
#include "runtime/call_context.h"
#include "runtime/unique_list.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::ClearStopAtom;
using testing::ProgressWindow;
using testing::TempEnv;

// A copy of one dispatched event, kept so that whole lists can be compared after the walk.
struct Seen {
  std::string name, value, parent;
  int ordinal;
  bool operator==(const Seen&) const = default;
};
// GoogleTest prints the entries with this when two lists differ.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.name << "," << s.value << "," << s.parent << "," << s.ordinal << "}";
}

class WalkTest : public ::testing::Test {
 protected:
  // The stop atom lives outside the fixture, so one left by an earlier test would cancel this
  // test's walk.
  void SetUp() override { ClearStopAtom(); }

  // Walks the document and returns the dispatches: by the outline the parse gives, which
  // must be the walk of the whole tree (parsed last: Root() is the whole tree).
  std::vector<Seen> Walk(const std::string& xml, WalkOptions options = {}, int checkMode = 1) {
    std::vector<Seen> seen;
    // Replaces any dispatch the caller put in the options; a test that needs its own has to run
    // XmlWalker directly.
    options.dispatch = [&](CallContext&, const ElementEvent& e) {
      seen.push_back({e.name, e.value, e.parentName, e.ordinal});
    };
    ctx.checkMode = checkMode;
    const auto walk = [&](const auto& what, std::vector<std::string>& records, bool forward) {
      seen.clear();
      // Both walks use the same ctx. Without this reset the second would go on counting from the
      // first, or stay cancelled, and the two lists would differ.
      ctx.elementOrdinal = 0;
      ctx.abort = false;
      WalkOptions o = options;
      o.textRecord = [&](CallContext& c, std::string_view n, std::string_view v) {
        records.push_back(std::string(n) + "=" + std::string(v));
        // The caller's own callback is passed on in the tree walk alone, otherwise it would
        // receive each text twice.
        if (forward && options.textRecord) options.textRecord(c, n, v);
      };
      XmlWalker walker(ctx, o);
      walker.Walk(what, "INDEX_D.XML");
      // Sends out an empty element still waiting at the end of the document; without this call it
      // would be missing from the list.
      walker.Finish("INDEX_D.XML");
      return seen;
    };
    std::vector<std::string> outlined, treeRecords;
    platform::XmlOutline outline;
    Parse(xml, &outline);
    ctx.elementTotal = static_cast<int>(outline.ElementCount());
    const std::vector<Seen> byOutline = walk(outline, outlined, false);
    Parse(xml);
    ctx.elementTotal = CountElementNodes(Root());
    EXPECT_EQ(static_cast<int>(outline.ElementCount()), ctx.elementTotal) << xml;
    const std::vector<Seen> byTree = walk(Root(), treeRecords, true);
    EXPECT_EQ(byOutline, byTree) << xml;
    EXPECT_EQ(outlined, treeRecords) << xml;
    return byTree;
  }

  void Parse(const std::string& xml, platform::XmlOutline* outline = nullptr) {
    // The declared encoding has to match the CP932 bytes written, or the Japanese element names
    // would not be read correctly.
    testing::WriteCp932(env.root() / "w.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + xml);
    platform::InitXml();
    platform::XmlParseOptions o;
    o.loadDtd = false;
    o.validate = false;
    o.outline = outline;
    result = platform::ParseXmlFile(env.root() / "w.xml", o);
    // A fatal assertion needs a function that returns void, so the parse result goes out through
    // the member.
    ASSERT_TRUE(result.wellFormed) << result.errorText;
  }
  // The node is owned by result and must not be used after the next Parse.
  const xmlNode* Root() const { return xmlDocGetRootElement(result.document.get()); }

  TempEnv env;
  CallContext ctx{PolicyOf(RuntimeEdition::H2005)};
  platform::XmlParseResult result;
};

TEST_F(WalkTest, EmptyElementsAreDispatchedUnderTheNextOrdinal) {
  const auto seen = Walk("<r><A>x</A><B></B><C>y</C></r>");
  // An element without text waits until the next one starts and has been counted. B is second, but
  // goes out when C starts and so carries 3. The root entry shows 1 because it goes out when A
  // starts; the root itself is not counted.
  const std::vector<Seen> expected = {{"", "", "", 1}, {"A", "x", "", 1}, {"B", "", "", 3}, {"C", "y", "", 3}};
  EXPECT_EQ(seen, expected);
}

TEST_F(WalkTest, ALastEmptyElementIsDispatchedAfterTheWalkWithItsOwnOrdinal) {
  const auto seen = Walk("<r><A>x</A><B/></r>");
  ASSERT_EQ(seen.size(), 3u);
  // No element follows B to raise the count, so it keeps its own ordinal 2.
  EXPECT_EQ(seen.back(), (Seen{"B", "", "", 2}));
}

TEST_F(WalkTest, WhitespaceAndCommentsAreNotText) {
  const auto seen = Walk("<r>\n  <A>\n    <!-- c --><B>t</B>\n  </A>\n  <C><?p x?></C>\n</r>");
  // A holds just blanks, a comment and B, so it counts as empty and goes out with B's ordinal 2.
  // C, with a processing instruction alone, is empty too.
  const std::vector<Seen> expected = {{"", "", "", 1}, {"A", "", "", 2}, {"B", "t", "", 2}, {"C", "", "", 3}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(CountElementNodes(Root()), 3);
}

// CDATA content is text: with the text beside it, it is the element's one value, and
// comments and PIs among them are passed over.
TEST_F(WalkTest, CdataSectionsAreTextOfTheirElement) {
  struct Case {
    const char* content;
    const char* value;
  } cases[] = {
      {"<![CDATA[abc]]>1", "abc1"},
      {"<![CDATA[abc]]>", "abc"},
      {"1<![CDATA[<x>]]>2", "1<x>2"},
      {"1<!-- c -->2<?p q?><![CDATA[3]]>", "123"},
  };
  for (const auto& c : cases) {
    const auto seen = Walk(std::string("<r><シリアル番号>") + c.content + "</シリアル番号><B/></r>");
    const std::vector<Seen> expected = {{"", "", "", 1}, {"シリアル番号", c.value, "", 1}, {"B", "", "", 2}};
    EXPECT_EQ(seen, expected) << c.content;
  }
  // An empty CDATA section holds no text: its element is an empty one.
  EXPECT_EQ(Walk("<r><A><![CDATA[]]></A><B>1</B></r>"), Walk("<r><A/><B>1</B></r>"));
  Parse("<r><G><A><![CDATA[x]]></A></G><H><A><![CDATA[]]></A></H></r>");
  // libxml2's sibling and child functions take non-const nodes; the casts serve that, and the tree
  // is not changed.
  const xmlNode* g = xmlFirstElementChild(const_cast<xmlNode*>(Root()));
  EXPECT_TRUE(HasTextContent(g));
  EXPECT_FALSE(HasTextContent(xmlNextElementSibling(const_cast<xmlNode*>(g))));
}

TEST_F(WalkTest, GroupElementsCarryTheirOwnNameAsParentInTheParentVariant) {
  WalkOptions o;
  o.passParentName = true;
  const auto seen = Walk("<r><G><A>x</A></G><B>y</B></r>", o);
  // G goes out when its child A starts, with A's ordinal 2 and A's parent, which is G itself. B is
  // back at the top level, so its parent is r.
  const std::vector<Seen> expected = {{"", "", "r", 1}, {"G", "", "G", 2}, {"A", "x", "G", 2}, {"B", "y", "r", 3}};
  EXPECT_EQ(seen, expected);
}

// With the option set, an empty 測地系 is dispatched when it directly follows the start of 場所情報, and
// dropped once another element such as X has come between.
TEST_F(WalkTest, HeldBackGeodeticUnlessRightAfterPlaceInfo) {
  WalkOptions o;
  o.holdEmptyGeodetic = true;
  const auto first = Walk("<r><場所情報><測地系/><X>1</X></場所情報></r>", o);
  bool dispatched = false;
  for (const auto& s : first) dispatched |= s.name == "測地系";
  EXPECT_TRUE(dispatched);
  const auto later = Walk("<r><場所情報><X>1</X><測地系/><Y>1</Y></場所情報></r>", o);
  for (const auto& s : later) EXPECT_NE(s.name, "測地系");
  // Without the variant every empty element is dispatched.
  const auto plain = Walk("<r><場所情報><X>1</X><測地系/><Y>1</Y></場所情報></r>");
  dispatched = false;
  for (const auto& s : plain) dispatched |= s.name == "測地系";
  EXPECT_TRUE(dispatched);
}

TEST_F(WalkTest, Cp932VariantTurnsForeignCharactersIntoQuestionMarks) {
  WalkOptions o;
  o.throughCp932 = true;
  // The character reference brings U+D55C into a CP932 file that could not store it directly. The
  // option turns it into "?", while 字, which CP932 has, is unchanged.
  const auto seen = Walk("<r><A>&#xD55C;字</A></r>", o);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].value, "?字");
  const auto asRead = Walk("<r><A>&#xD55C;字</A></r>");
  EXPECT_EQ(asRead[1].value, "한字");
}

// In this mode A and C are not dispatched because they hold text, yet both still reach textRecord.
TEST_F(WalkTest, CheckModeZeroDispatchesOnlyEmptyElementsButRecordsEveryText) {
  WalkOptions o;
  std::vector<std::string> records;
  o.textRecord = [&](CallContext&, std::string_view n, std::string_view v) {
    records.push_back(std::string(n) + "=" + std::string(v));
  };
  const auto seen = Walk("<r><A>x</A><B/><C>y</C></r>", o, 0);
  for (const auto& s : seen) EXPECT_EQ(s.value, "");
  EXPECT_EQ(records, (std::vector<std::string>{"A=x", "C=y"}));
}

TEST_F(WalkTest, CancelStopsEveryLaterSibling) {
  ProgressWindow window;
  window.onText = [](const std::string& text) {
    // Looks for the name between commas, so the message for B matches but those for B1 or B2 do
    // not.
    if (text.find(",B,") != std::string::npos) platform::AddAtom("stop");
  };
  const auto seen = Walk("<r><A>x</A><B><B1><B11>t</B11><B12>u</B12></B1><B2>v</B2></B><C>w</C></r>");
  std::vector<std::string> names;
  for (const auto& s : seen) names.push_back(s.name);
  // B1's step found the signal: B1 still runs into its first child, nothing later starts.
  EXPECT_EQ(names, (std::vector<std::string>{"", "A", "B", "B1", "B11"}));
  EXPECT_TRUE(ctx.abort);
  // The walk has to remove the signal it acted on. If it stayed, the second walk inside Walk would
  // stop earlier than the first and the lists would differ.
  EXPECT_EQ(platform::FindAtom("stop"), 0);
  // Progress: one message per element started, the total of the document.
  EXPECT_EQ(window.texts.front(), "チェック中,INDEX_D.XML,A,1,7");
}

// The text flag looks at every depth: h is marked although its text sits in d, two levels down,
// while k is not, because its CDATA section is empty. "enter a" follows "g=", so the waiting
// element is out before the next one is announced.
TEST_F(WalkTest, EnteredElementsComeAfterTheEmptyOneBeforeThemIsDispatched) {
  std::vector<std::string> events;
  WalkOptions options;
  options.enterElement = [&](CallContext&, std::string_view name, bool holdsText) {
    events.push_back("enter " + std::string(name) + (holdsText ? " (text)" : ""));
  };
  platform::XmlOutline outline;
  Parse("<r><g><a/></g><b>1</b><h><c><d>2</d></c></h><k><![CDATA[]]></k></r>", &outline);
  options.dispatch = [&](CallContext&, const ElementEvent& e) { events.push_back(e.name + "=" + e.value); };
  XmlWalker walker(ctx, options);
  walker.Walk(outline, "X.XML");
  walker.Finish("X.XML");
  EXPECT_EQ(events, (std::vector<std::string>{"=", "enter g", "g=", "enter a", "a=", "enter b (text)", "b=1",
                                              "enter h (text)", "h=", "enter c (text)", "c=", "enter d (text)", "d=2",
                                              "enter k", "k="}));
}

TEST(HasTextContent, FindsTextAtAnyDepth) {
  TempEnv env;
  testing::WriteCp932(env.root() / "w.xml", "<r><G><H><A>x</A></H></G><E><F/></E></r>");
  platform::InitXml();
  platform::XmlParseOptions o;
  o.loadDtd = false;
  o.validate = false;
  auto parsed = platform::ParseXmlFile(env.root() / "w.xml", o);
  const xmlNode* root = xmlDocGetRootElement(parsed.document.get());
  ASSERT_NE(root, nullptr);
  // The document has no blanks between its elements, so the first child is G and the node after it
  // is E rather than a text node.
  const xmlNode* g = root->children;
  EXPECT_TRUE(HasTextContent(g));
  EXPECT_FALSE(HasTextContent(g->next));
}

}  // namespace
}  // namespace varnel::runtime
