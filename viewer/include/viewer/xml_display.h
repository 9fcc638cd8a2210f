#pragma once
// A management XML as a page for the browser: its style sheet is chosen by kind, name and
// DTD version, the `path` attributes are added to the document tree, and the tree is
// transformed in-process (libxslt) into an HTML page in the viewer's private work folder.
// An XML without a listed style sheet is shown as its text.
#include <libxml/tree.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "viewer/page_links.h"

namespace varnel::viewer {

// The first of the root element's version attributes that has a value; empty when none.
std::string GetDtdVersion(xmlNodePtr root);

struct StyleSheetChoice {
  std::string sheet;          // file name in xsl/<table kind>/; may be empty
  std::string servedVersion;  // empty: the name and version are not listed
  std::string caption;        // the file's name in the table ("基準点測量成果管理ファイル")
};
// By the rows of ManageXMLList.csv of the table kind; PHOTO.XML "03" is always photo3.xsl.
StyleSheetChoice FindStyleSheet(const std::vector<std::string>& lstXMLList, std::string_view listKind,
                                std::string_view upperName, std::string_view version);

// Is told the bytes of a transformed page as its file takes them (a page written whole at once,
// the file shown as itself or as text, is not told).
class PageWatcher {
 public:
  virtual ~PageWatcher() = default;
  virtual void Begin(const std::filesystem::path& page) = 0;
  virtual void Bytes(std::string_view bytes) = 0;
};

struct DisplayRequest {
  std::filesystem::path programFolder;
  std::string listKind;
  std::vector<std::string> lstXMLList;
  std::string xmlFolder;  // base of every `path`
  std::string rootPath;
  std::filesystem::path workFolder;
  PageWatcher* watcher = nullptr;  // none: nobody reads the page before it stands
};

struct DisplayPage {
  std::filesystem::path page;                 // the HTML file to show
  PageLinks links;                 // the documents it links to, as the page's links name them
  std::uint64_t digest = 0;        // of the page's bytes (FNV-1a); 0 where not taken
  bool toldUser = false;           // its making showed a message
};

// Converts one parsed management XML, which it uses up: the entries of a long list are freed
// as they are drawn, the rest before the page is written; the page of a sheet whose output
// allows it is written as its rows stand (viewer/page_stream.h). Throws std::runtime_error with the
// message text when the page cannot be made; shows the unknown-version dialog itself.
DisplayPage ConvertForDisplay(platform::XmlDocument&& document, const std::string& xmlFilePath,
                              const DisplayRequest& request);

// A file of the medium that is no management file, as a page of its text: its characters as
// they stand, whether it parses or not; its DTD is not read.
// The caller has found the file on the medium and within the viewer's size.
DisplayPage TextForDisplay(const std::filesystem::path& file, const std::string& filePath, const DisplayRequest& request);
// Any other text file of the medium (a DTD, a CSV …) the same way; nullopt when it cannot be
// read or is no text in the encoding it names, which is then left to its opener.
std::optional<DisplayPage> TextFileForDisplay(const std::filesystem::path& file, const std::string& filePath,
                                              const DisplayRequest& request);

// Values a sheet may take as its top-level parameters: the file shown
// (managementFile, "SURV_KTN.XML") and its name in the table (managementFileCaption), which
// a sheet serving several files titles its page with.
struct SheetParameters {
  std::string managementFile;
  std::string managementFileCaption;
};

// Transforms a document with a style sheet file into HTML text; the document stays whole.
// The sheet may import sheets beside it; nothing else is read or written, and nothing from
// the network.
std::string TransformToHtml(xmlDocPtr document, const std::filesystem::path& styleSheet,
                            const SheetParameters& parameters = {});

}  // namespace varnel::viewer
