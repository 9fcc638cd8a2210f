#pragma once
// Degree-minute-second texts of the management files ("353015", "1353015"; "99999999"
// = not given) to decimal degrees, and the bounding-box comparison used for facility,
// boring and municipality positions and by the location map.
#include <string>
#include <string_view>

namespace varnel::runtime {

inline constexpr std::string_view kNotGiven = "99999999";

bool SplitDms(std::string_view text, std::string* degrees, std::string* minutes, std::string* seconds);
// "" for "" and "99999999"; a text that does not split passes through unchanged.
std::string DmsToDegrees(std::string_view text);
// "" unless all three parts are given.
std::string DmsPartsToDegrees(std::string_view degrees, std::string_view minutes, std::string_view seconds);
// "##0.00000000".
std::string FormatDegrees(double value);

// True when box 1 lies on or in box 2 as a point, or overlaps it.
bool CompareBoundingBoxes(double w1, double e1, double n1, double s1, double w2, double e2, double n2, double s2);
// Mode 0 fills missing edges of box 1, 2 of box 2, 3 of both, 1 converts box 2 from DMS.
// Throws std::runtime_error (Japanese text) when an edge is not a number.
bool CompareBoundingBoxTexts(std::string w1, std::string e1, std::string n1, std::string s1, std::string w2,
                             std::string e2, std::string n2, std::string s2, int mode);

}  // namespace varnel::runtime
