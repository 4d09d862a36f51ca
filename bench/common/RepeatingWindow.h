#pragma once

// The tool's window driven as a person would: shown, a session opened with
// "Init" and the repeat switched on, so that every tick runs one exchange.

#include <chrono>

class TForm1;

// Lets the window run without a display; must come before the application
// object exists.
void useOffscreenDisplay();

// Shows the window and clicks "Init"; throws with the result line the
// window shows when no session opens.
void openSession(TForm1 &form);

// Clicks "Opakuj Send" and returns the moment just before, from which the
// ticks are due every 100 ms; throws when the window does not repeat.
std::chrono::steady_clock::time_point switchRepeatOn(TForm1 &form);

// Clicks "Stop Send".
void switchRepeatOff(TForm1 &form);

// Runs the event loop, and with it the window's ticks, for the given time.
void runEventLoopFor(std::chrono::milliseconds duration);
