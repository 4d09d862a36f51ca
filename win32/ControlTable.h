#pragma once

#include <array>
#include <optional>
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
struct ControlSpec
{
    const char *name;
    ControlKind kind;
    Place place;
    const wchar_t *storedText;
};

// The window's controls in creation order, which is also the order the Tab
// key visits those that take focus. Timer1 is no window and not among them.
inline constexpr std::size_t ControlCount = 38;
extern const std::array<ControlSpec, ControlCount> ControlTable;

// The position of the control of that name in ControlTable.
std::optional<std::size_t> controlIndex(std::string_view name);
