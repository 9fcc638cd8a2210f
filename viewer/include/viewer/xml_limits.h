#pragma once
// The bounds of what the viewer reads from a management XML. The parser keeps entity
// references as they stand, and reading an element's text expands them; a small file
// could so grow to gigabytes (one long entity referenced thousands of times), and a text
// split across many nodes could pass the parser's limit for one text node.
#include <libxml/tree.h>

#include <cstdint>

namespace varnel::viewer {

// Whether every text the viewer may read from the document stays within the parser's
// limit for one text node (an element's value, an attribute's value, entities expanded),
// and all of them together within three times the file's own size (the most a file's
// text grows by decoding) and a megabyte more for entities a file may reuse.
bool WithinTextLimits(xmlDocPtr document, std::uint64_t fileBytes);

}  // namespace varnel::viewer
