/*
 * Builds the JavaScript calls that drive the map page. Each piece of text passes through
 * ScriptString, which makes it a quoted literal, while layer switches are put together from fixed
 * names.
 */
#include "mainwin/map/page_script.h"

#include <cstdio>

namespace varnel::mainwin::map {

std::string ScriptString(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
          // Line and paragraph separators end a line in older script engines.
          out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // Skips the two continuation bytes just written as an escape; the loop's own step passes
          // the lead byte.
          i += 2;
        } else {
          // Other UTF-8 bytes pass through unchanged, so multibyte characters stay whole.
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string AddAreaScript(const MapArguments& arguments) {
  std::string script = "addArea(";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i) script += ", ";
    script += ScriptString(arguments[i]);
  }
  return script + ");";
}

std::string LayerDisplayScript(MapLayer layer, bool shown) {
  const std::string value = shown ? "(-1);" : "(0);";
  switch (layer) {
    // A layer drawn by two page functions needs both calls, or half of it would keep its old
    // state.
    case MapLayer::Municipalities: return "AdCdOkDisplay" + value + "AdCdNgDisplay" + value;
    case MapLayer::JobArea: return "LineOkDisplay" + value + "LineNgDisplay" + value;
    case MapLayer::Facilities: return "FaciDisplay" + value;
    case MapLayer::Borings: return "MarkDisplay" + value;
  }
  // Reached only by a value outside the four cases.
  return {};
}

std::string TileScript(std::string_view url) { return "setTileUrl(" + ScriptString(url) + ");"; }

}  // namespace varnel::mainwin::map
