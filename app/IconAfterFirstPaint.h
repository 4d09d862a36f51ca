#pragma once

class QWidget;

// Gives the application the program's whole icon once the window has been
// painted for the first time, so that the start pays neither for decoding
// the large pictures nor for sending them to the window system, and the
// window switcher and the task bar still get them at their sizes soon after.
void completeProgramIconAfterFirstPaint(QWidget &window);
