/*
 * Pins the exact script text that the builders hand to the map page, comparing whole strings so
 * that a change in quoting, argument order or spacing fails. ScriptString is tested alone first;
 * the addArea and setTileUrl expectations then show the same quoting around their arguments. The
 * layer calls take bare numbers instead, -1 to show and 0 to hide.
 */
#include "mainwin/map/page_script.h"

#include <gtest/gtest.h>

namespace varnel::mainwin::map {
namespace {

TEST(PageScript, TextsBecomeJsonStringLiterals) {
  // The text with the NUL needs its length spelled out, or construction would stop at the NUL: 3
  // letters, the NUL, 4 letters and the control character make 9.
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"橋梁,~/%", "\"橋梁,~/%\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\map\\", "\"C:\\\\map\\\\\""},
      {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
      {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
      {"</script><b>x</b>", "\"</script><b>x</b>\""},
      {"line\xE2\x80\xA8para\xE2\x80\xA9", "\"line\\u2028para\\u2029\""},
  };
  for (const auto& [text, literal] : cases) EXPECT_EQ(ScriptString(text), literal) << text;
}

TEST(PageScript, AddAreaPassesNineArgumentsInOrder) {
  const MapArguments a = {"1394400", "1394600", "0354200", "0354030", "b", "f", "C", ",,,,1", "images/x.png"};
  EXPECT_EQ(AddAreaScript(a),
            "addArea(\"1394400\", \"1394600\", \"0354200\", \"0354030\", \"b\", \"f\", \"C\", \",,,,1\", "
            "\"images/x.png\");");
}

// The first two layers need a pair of calls, one for Ok and one for Ng, and both must switch
// together.
TEST(PageScript, EachCheckBoxShowsAndHidesItsLayers) {
  EXPECT_EQ(LayerDisplayScript(MapLayer::Municipalities, true), "AdCdOkDisplay(-1);AdCdNgDisplay(-1);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::Municipalities, false), "AdCdOkDisplay(0);AdCdNgDisplay(0);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::JobArea, true), "LineOkDisplay(-1);LineNgDisplay(-1);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::JobArea, false), "LineOkDisplay(0);LineNgDisplay(0);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::Facilities, true), "FaciDisplay(-1);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::Facilities, false), "FaciDisplay(0);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::Borings, true), "MarkDisplay(-1);");
  EXPECT_EQ(LayerDisplayScript(MapLayer::Borings, false), "MarkDisplay(0);");
  EXPECT_EQ(TileScript("https://t.example/{z}/{x}/{y}.png"), "setTileUrl(\"https://t.example/{z}/{x}/{y}.png\");");
}

}  // namespace
}  // namespace varnel::mainwin::map
