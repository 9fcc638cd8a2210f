#pragma once
// The `path` attribute of file elements: each file element of a management XML whose
// document exists on the medium gets that document's full path, so that its style sheet
// can link to it. Four families of rules find the folder each kind of file lies in.
#include <libxml/tree.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/medium_paths.h"

namespace varnel::viewer {

enum class PathRules { General, Survey, Photo, Drawing };

// By the management file's upper-cased name and its DTD version.
PathRules PathRulesFor(std::string_view upperName, std::string_view dtdVersion);

// The prefix the general rules put before a file name, by management file and element.
std::string FilePrefix(std::string_view upperName, std::string_view elementName);

// Walks the subtree below root; xmlFolder is the folder of the XML (the base of every
// path). Returns the documents that got a `path`, in document order, as their `path` reads
// (a text each: a page may link to many thousands).
std::vector<std::string> AddPathAttributes(xmlNodePtr root, PathRules rules, const std::string& upperName,
                                                     const std::string& xmlFolder, const MediumFiles& medium);

}  // namespace varnel::viewer
