#pragma once
// The viewer's tables beside the program (ManageFolderList.csv, ManageXMLList.csv,
// ManageFolderName[_R0603].tsv) and the two choice lists they give a medium.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

struct TXMLFileInfo {
  std::string XMLFileName;  // upper case, as the table spells it
  std::string FolderPath;   // relative to the medium root, "\" alone for the root
};

struct TFolderNameInfo {
  std::string KanrenNo;
  std::string FolderPath;  // relative to the root, no leading "\"
  std::string FixedName;
};

struct TXmlFolderInfo {
  std::string strFolderName;     // the folder element's value
  std::string strFolderNameJPN;  // the element's name less its last character
};

// Fields of a line of the two CSV tables.
std::vector<std::string> TableFields(std::string_view line);
// Characters 3 to 6 of 適用要領基準 ("土木201903-01" -> "2019"); shorter when the text is.
std::string StandardYear(std::string_view standardEdition);
// The table kind of a medium: from the family and the management files at its root.
std::string TableKindFor(std::string_view family, const std::string& rootPath, const std::string& current);

// Whether a row of the folder table is offered, by its folder name (field 2).
bool IsFolderRowListed(std::string_view tableKind, std::string_view folderName, std::string_view year);
// Whether DRAWINGS.XML is left out of the management-file list.
bool IsDrawingsXmlLeftOut(std::string_view tableKind, std::string_view fileName, std::string_view year);

struct ChoiceLists {
  std::string listKind;
  std::string standardEdition;
  std::vector<std::string> folderItems;        // ComboBox1
  std::vector<std::string> lstFolderList;      // its rows, whole lines
  std::vector<std::string> xmlItems;           // ComboBox2, item 0 blank
  std::vector<TXMLFileInfo> arrXMLFileInfo;    // in step with xmlItems
  std::vector<std::string> lstXMLList;         // every management-file row of the kind
  std::vector<TFolderNameInfo> arrFolderNameInfo;
  std::optional<std::string> notice;           // Label4, when the lists were built
};

enum class LoadListOutcome {
  Built,
  Stopped,       // the management file or its edition failed: the lists stay empty
  TableMissing,  // a table could not be read: the rest of the medium's steps are skipped
};

struct LoadListInput {
  std::filesystem::path programFolder;
  std::string rootPath;
  std::string family;
  std::string indexFilePath;
  std::string listKind;  // the kind so far (kept for an unknown family)
};

// Reads the tables for one medium and fills the lists; shows the viewer's messages.
LoadListOutcome LoadList(const LoadListInput& input, ChoiceLists* lists);

// The folder-name table's lines: header dropped, a short line giving an empty entry.
std::vector<TFolderNameInfo> ReadFolderNameTable(const std::filesystem::path& file);

// Index of the management-file list entry of an XML just shown (exact name); -1 when none.
int XmlChoiceFor(const std::vector<TXMLFileInfo>& arrXMLFileInfo, std::string_view shownPath);

}  // namespace varnel::viewer
