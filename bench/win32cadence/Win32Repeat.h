#pragma once

// The Win32 window driven as a person would: a button clicked, the thread's
// messages run for a while, and the thread's processor time read.

#include <chrono>
#include <string>

class TForm1;

// Clicks the button of that name ("Button2") as the button reports it.
void click(const TForm1 &form, const char *button);

// What the control of that name shows.
std::string shownText(const TForm1 &form, const char *control);

// Runs the thread's messages, the window's timer among them, for that long.
void runMessagesFor(std::chrono::milliseconds duration);

// Processor time the calling thread has spent, in user and kernel mode.
std::chrono::nanoseconds threadCpuTime();
