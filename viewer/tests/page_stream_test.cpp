// A page written while its rows are drawn: the bytes are those of the page serialised whole,
// each row reaches the page when it stands, and the tree keeps no more than the elements the
// next row goes into.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/xml.h"
#include "viewer/page_stream.h"
#include "viewer/xml_display.h"

namespace varnel::viewer {
namespace {

namespace fs = std::filesystem;
using platform::testing::ScratchDir;
using platform::testing::WriteBytes;

// Every node of a subtree, attributes aside.
int NodesIn(xmlNodePtr node) {
  int count = 0;
  for (; node != nullptr; node = node->next) count += 1 + NodesIn(node->children);
  return count;
}

struct Streamed {
  std::string page;
  std::vector<std::size_t> writtenAfterRow;  // the page's bytes written once each row stood
  std::vector<int> nodesAfterRow;            // the nodes of the result then
};

struct Harness {
  ResultStream* stream;
  Streamed* streamed;
};

void Row(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction, xsltElemPreCompPtr) {
  xsltApplyOneTemplate(context, node, instruction->children, nullptr, nullptr);
  auto* harness = static_cast<Harness*>(context->_private);
  EXPECT_TRUE(harness->stream->Flush(context));
  harness->streamed->writtenAfterRow.push_back(harness->streamed->page.size());
  harness->streamed->nodesAfterRow.push_back(NodesIn(context->output->children));
}

// The sheet's result written through a ResultStream, each quillmar:entry-row flushed.
Streamed Stream(xmlDocPtr document, const fs::path& sheetFile, unsigned rowsAtOnce) {
  Streamed streamed;
  std::unique_ptr<xsltStylesheet, void (*)(xsltStylesheetPtr)> sheet(
      xsltParseStylesheetDoc(xmlReadFile(sheetFile.c_str(), nullptr, 0)), xsltFreeStylesheet);
  EXPECT_TRUE(sheet);
  if (!sheet) return streamed;
  EXPECT_TRUE(ResultStream::Serves(sheet.get()));
  const ByteSink sink = [&streamed](std::string_view bytes) {
    streamed.page += bytes;
    return true;
  };
  ResultStream stream(sheet.get(), sink, rowsAtOnce);
  Harness harness{&stream, &streamed};
  xsltTransformContextPtr context = xsltNewTransformContext(sheet.get(), document);
  context->_private = &harness;
  xsltRegisterExtElement(context, BAD_CAST "entry-row", BAD_CAST "urn:varnel:quillmar", Row);
  xmlDocPtr result = xsltApplyStylesheetUser(sheet.get(), document, nullptr, nullptr, nullptr, context);
  xsltFreeTransformContext(context);
  EXPECT_NE(result, nullptr);
  if (result != nullptr) {
    EXPECT_TRUE(stream.Finish(result));
  }
  xmlFreeDoc(result);
  return streamed;
}

std::string Sheet(const std::string& output, const std::string& body) {
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
         "xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">" +
         output + "<xsl:template match=\"/\"><html><head><title>一覧</title></head><body><h1>一覧</h1>" + body +
         "<p class=\"end\">終</p></body></html></xsl:template></xsl:stylesheet>";
}

constexpr const char* kNotIndented = "<xsl:output method=\"html\" encoding=\"UTF-8\" indent=\"no\"/>";

TEST(PageStreamTest, RowsWrittenAsTheyStandMakeThePageServedWhole) {
  struct Case {
    const char* label;
    std::string body;
    bool rowsInVariable;  // drawn into a variable's fragment: nothing is written then
  };
  const std::vector<Case> cases = {
      {"rows in one table",
       "<table><xsl:for-each select=\"/*/項目\"><quillmar:entry-row><tr><td><xsl:value-of select=\"値\"/></td></tr>"
       "</quillmar:entry-row></xsl:for-each></table>",
       false},
      // A text after each row goes where the last text was, which the row before has freed.
      {"texts between rows",
       "<p><xsl:for-each select=\"/*/項目\"><quillmar:entry-row><xsl:value-of select=\"値\"/></quillmar:entry-row>"
       "<xsl:text>、</xsl:text></xsl:for-each></p>",
       false},
      {"rows in blocks of two",
       "<xsl:for-each select=\"/*/項目[position() mod 2 = 1]\"><div class=\"rows\"><table>"
       "<xsl:for-each select=\". | following-sibling::項目[1]\"><quillmar:entry-row><tr><td><xsl:value-of select=\"値\"/>"
       "</td></tr></quillmar:entry-row></xsl:for-each></table></div></xsl:for-each>",
       false},
      {"links, attributes and escapes",
       "<ul class=\"a&amp;b\"><xsl:for-each select=\"/*/項目\"><quillmar:entry-row><li title=\"{@title}\">"
       "<a href=\"{@href}\"><xsl:value-of select=\"値\"/></a><br/></li></quillmar:entry-row></xsl:for-each></ul>",
       false},
      {"rows drawn into a variable",
       "<xsl:variable name=\"rows\"><xsl:for-each select=\"/*/項目\"><quillmar:entry-row><p><xsl:value-of select=\"値\"/>"
       "</p></quillmar:entry-row></xsl:for-each></xsl:variable><div><xsl:copy-of select=\"$rows\"/></div>",
       true},
      // The fragment's document is the output while it is built, and its elements are
      // elements of that document.
      {"rows drawn into an element of a variable",
       "<xsl:variable name=\"rows\"><table><xsl:for-each select=\"/*/項目\"><quillmar:entry-row><tr><td>"
       "<xsl:value-of select=\"値\"/></td></tr></quillmar:entry-row></xsl:for-each></table></xsl:variable>"
       "<div><xsl:copy-of select=\"$rows\"/></div>",
       true},
  };
  const std::string xml =
      "<一覧><項目 title='&quot;一&quot; &lt;&amp;&gt;' href='a b/一.pdf'><値>&lt;値1&amp;&gt;</値></項目>"
      "<項目 title='二' href='x?y=1&amp;z'><値>値2</値></項目><項目><値>値3</値></項目><項目><値>値4</値></項目>"
      "<項目><値>値5</値></項目></一覧>";
  platform::InitXml();
  ScratchDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir / "rows.xsl", Sheet(kNotIndented, c.body));
    platform::XmlDocument document(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", 0));
    const std::string whole = TransformToHtml(document.get(), dir / "rows.xsl");
    const Streamed streamed = Stream(document.get(), dir / "rows.xsl", 1);
    const Streamed byThree = Stream(document.get(), dir / "rows.xsl", 3);

    EXPECT_EQ(streamed.page, whole) << c.label;
    EXPECT_EQ(byThree.page, whole) << c.label;
    // Rows written three at a time: the second waits for the third.
    ASSERT_EQ(byThree.writtenAfterRow.size(), 5u) << c.label;
    EXPECT_EQ(byThree.page.substr(0, byThree.writtenAfterRow[1]).find("値2"), std::string::npos) << c.label;
    EXPECT_EQ(byThree.page.substr(0, byThree.writtenAfterRow[2]).find("値3") != std::string::npos, !c.rowsInVariable)
        << c.label;
    ASSERT_EQ(streamed.writtenAfterRow.size(), 5u) << c.label;
    for (std::size_t row = 0; row < 5; ++row) {
      const std::string value = row == 0 ? "&lt;値1&amp;&gt;" : "値" + std::to_string(row + 1);
      const std::string written = streamed.page.substr(0, streamed.writtenAfterRow[row]);
      if (c.rowsInVariable) {
        EXPECT_EQ(written, "") << c.label << " row " << row;
        continue;
      }
      EXPECT_NE(written.find(value), std::string::npos) << c.label << " row " << row << "\n" << written;
      // The result holds the elements the rows go into (html, body and a few), nothing drawn.
      EXPECT_LE(streamed.nodesAfterRow[row], 6) << c.label << " row " << row;
    }
  }
}

// A row that drew nothing leaves the element it stands in as it was: that element may still
// take attributes afterwards.
TEST(PageStreamTest, AnEmptyRowLeavesItsElementOpenToAttributes) {
  const std::string xml = "<一覧><項目/><項目/><項目/></一覧>";
  platform::InitXml();
  ScratchDir dir;
  WriteBytes(dir / "rows.xsl", Sheet(kNotIndented,
                                     "<div><xsl:for-each select=\"/*/項目\"><quillmar:entry-row/></xsl:for-each>"
                                     "<xsl:attribute name=\"class\">空</xsl:attribute>"
                                     "<xsl:value-of select=\"count(/*/項目)\"/></div>"));
  platform::XmlDocument document(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", 0));
  const std::string whole = TransformToHtml(document.get(), dir / "rows.xsl");
  ASSERT_NE(whole.find("<div class=\"空\">3</div>"), std::string::npos) << whole;
  EXPECT_EQ(Stream(document.get(), dir / "rows.xsl", 1).page, whole);
}

// Only an output that adds nothing between the nodes is written in parts.
TEST(PageStreamTest, ServesOnlyHtmlNotIndented) {
  struct Case {
    const char* output;
    bool served;
  };
  const std::vector<Case> cases = {
      {kNotIndented, true},
      {"<xsl:output method=\"html\" indent=\"yes\"/>", false},
      {"<xsl:output method=\"html\"/>", false},
      {"<xsl:output method=\"xml\" indent=\"no\"/>", false},
      // The parts are serialised in UTF-8.
      {"<xsl:output method=\"html\" encoding=\"Shift_JIS\" indent=\"no\"/>", false},
  };
  platform::InitXml();
  for (const Case& c : cases) {
    const std::string text = Sheet(c.output, "");
    std::unique_ptr<xsltStylesheet, void (*)(xsltStylesheetPtr)> sheet(
        xsltParseStylesheetDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", 0)),
        xsltFreeStylesheet);
    ASSERT_TRUE(sheet) << c.output;
    EXPECT_EQ(ResultStream::Serves(sheet.get()), c.served) << c.output;
  }
}

}  // namespace
}  // namespace varnel::viewer
