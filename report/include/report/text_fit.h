#pragma once
// How text sits in the fields of a page. The pages are drawn in IPA Gothic, a fixed-pitch
// font: a character that CP932 writes in one byte is half an em wide, every other one a
// whole em. So the lines of a text and its width are known here, and the drawing only
// puts the lines where they are laid out: no line is broken or lost at drawing time.
#include <string>
#include <string_view>
#include <vector>

#include "report/page_model.h"

namespace varnel::report {

// Space kept between a text and the frame around it, in page units.
inline constexpr int kCellPadX = 4;  // left and right
inline constexpr int kCellPadY = 2;  // top and bottom
// No text is set smaller than this to make it fit.
inline constexpr double kSmallestPoints = 4;

// One em of the font in page units (1/96 inch).
double EmOf(double pointSize);
// Width of a line of text in page units.
double TextWidth(std::string_view text, double pointSize);
// Distance between the lines of a text box.
double LinePitch(double pointSize);

// The lines of a text as printed in a box of the given width: every line break (CR LF, LF,
// CR) starts a line, a trailing one adds none, and a line wider than the box wraps, at a
// blank when it breaks a word of Latin letters, else after the last character that fits
// (one earlier when the next is a closing mark such as "。", which never begins a line).
// An empty text is one empty line.
std::vector<std::string> BreakLines(const std::string& text, double width, double pointSize);

// Lays out the text of an item that has not been laid out yet: its lines, and the type
// size at which they fit inside the item's frame with the padding around them (at most
// its own size, at least kSmallestPoints). A box of several lines wraps; a one-line field
// keeps one line, padded at its sides, and is set smaller when it is too wide or too low.
void FitItem(PageItem& item, const std::string& shownText);
// Every item of the page with text.
void FitPage(Page& page);

}  // namespace varnel::report
