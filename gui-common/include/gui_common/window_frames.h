#pragma once
// The frames of the windows: where a window opens and which title-bar buttons it has.
class QWidget;

namespace varnel::gui {

// A window with a title bar and no buttons on it: no close box, no system menu, no
// minimise or maximise (its own buttons close it). Call before the window is shown.
void WithoutTitleButtons(QWidget* window);

// A window with a fixed single border and no system buttons at all: no close box, no system
// menu, no minimise or maximise, also where the window manager draws a close box on every
// title bar it draws (openbox): on X11 the window goes without a title bar and draws its own
// border. Call before the window is shown.
void WithoutSystemButtons(QWidget* window);

// Moves the window to the centre of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace varnel::gui
