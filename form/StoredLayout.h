#pragma once

// The window as it was laid out: its caption, size and font, every control
// with its name, kind, place and stored text, and what every control of a
// kind has alike: its tab stop, its colours and, for an edit, its length.
// Both windows are built from this one table, in pixels at 96 dpi; texts
// are UTF-8.

#include "Control.h"

#include <array>
#include <cstdint>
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
    Control control;
    ControlKind kind;
    Place place;
    const char *storedText;
};

// The window's controls in the order of Control: creation order, which is
// also the order the Tab key visits those that take focus.
extern const std::array<StoredControl, ControlCount> ControlTable;

const StoredControl &storedControl(Control control);

inline constexpr const char *WindowCaption = "Test knihovny MORV2744  verze 1.00";
inline constexpr int ClientWidth = 627;
inline constexpr int ClientHeight = 401;

// The font every control writes in: the face the layout was drawn with, and
// the height of its characters in pixels, 8 points at 96 dpi.
inline constexpr const char *FontFace = "MS Sans Serif";
inline constexpr int FontPixelSize = 11;

// The control of that name ("Button5"), none for a name not on the window.
std::optional<Control> controlNamed(std::string_view name);

// Whether the Tab key stops at a control of that kind.
bool isTabStop(ControlKind kind);

// The longest text an edit takes: none, so that a person may type, and a
// handler write and read, a text as long as the toolkit holds. Each
// toolkit's own limit (32767 characters in Qt, 30000 in Windows) is lifted.
inline constexpr std::optional<int> EditMaxLength = std::nullopt;

// A colour of the layout's own, its red, green and blue from 0 to 255.
struct Rgb
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The colours a kind of control has of its own: none where it keeps the
// system's, the window's text colour on the button face of the window.
struct KindColours
{
    std::optional<Rgb> text;
    std::optional<Rgb> background;
};

// The value labels write what the library said in blue, set apart from the
// captions that name them; the panels show the reply on white.
KindColours kindColours(ControlKind kind);

// What an edit is called, for a screen reader and in the record: the
// caption of the label beside it, or "Vyslaná zpráva" and the heading of its
// cell in the message row. Empty for a control that is no edit.
std::string fieldCaption(Control edit);

// What a reply panel shows, for a screen reader: the heading above it.
// Empty for a control that is no panel.
std::string panelHeading(Control panel);
