#pragma once

// The window as it was laid out: its caption and size, and every control
// with its name, kind, place and stored text. Both windows are built from
// this one table, in pixels at 96 dpi; texts are UTF-8.

#include "Control.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class ControlKind { Label, ValueLabel, Button, Edit, Panel };

// A place on the window's client area in pixels at 96 dpi.
struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// One control of the window's stored layout. A label's size is the size of
// its stored text, which it keeps only until its text changes.
struct StoredControl
{
    const char *name;
    ControlKind kind;
    Place place;
    const char *storedText;
};

// The window's controls in creation order, which is also the order the Tab
// key visits those that take focus. Timer1 is no window and not among them.
inline constexpr std::size_t ControlCount = 38;
extern const std::array<StoredControl, ControlCount> ControlTable;

inline constexpr const char *WindowCaption = "Test knihovny MORV2744  verze 1.00";
inline constexpr int ClientWidth = 627;
inline constexpr int ClientHeight = 401;

// The position of the control of that name in ControlTable.
std::optional<std::size_t> controlIndex(std::string_view name);
// The position of a control the handlers use in ControlTable.
std::size_t controlIndex(Control control);

// What an edit is called, for a screen reader and in the record: the
// caption of the label beside it, or "Vyslaná zpráva" and the heading of its
// cell in the message row. Empty for a control that is no edit.
std::string fieldCaption(Control edit);
