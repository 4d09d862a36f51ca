/*
 * Holds the window's fixed layout as one compile-time table and answers lookups on it: a control's
 * row, a control by its name, and what a kind of control has in common. Lookups by control index
 * straight into the table, which works only because its rows stand in the order of the enum; a
 * compile-time check enforces that. Nothing here changes at run time, so the functions share no
 * mutable state and need no order of calls.
 */
#include "StoredLayout.h"

#include "FormStates.h"

#include <algorithm>

using enum ControlKind;

// constexpr lets the static_assert below read the rows; the header's extern declaration, seen
// first, keeps the table visible to other sources. Button7 takes its text from RepeatOffCaption,
// so the layout and the closed state's row cannot differ; data() serves as a C string there
// because the view spans a whole literal.
constexpr std::array<StoredControl, ControlCount> ControlTable = {{
    {Control::Label1, Label, {32, 24, 25, 13}, "Baud"},
    {Control::Label2, Label, {32, 48, 102, 13}, "Timeout (1-65535 ms)"},
    {Control::Label3, Label, {32, 72, 86, 13}, "Opakování  (0-15)"},
    {Control::Label4, Label, {32, 136, 72, 13}, "Vyslaná zpráva"},
    {Control::Label5, Label, {152, 112, 294, 13},
     "Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4"},
    {Control::Label6, Label, {32, 200, 65, 13}, "Přijatá zpráva"},
    {Control::Label7, Label, {152, 176, 289, 13},
     "D1 D2  D3  D4          DWord                 Real                  String"},
    {Control::Label8, Label, {32, 224, 61, 13}, "Status registr"},
    {Control::Label9, ValueLabel, {152, 224, 32, 13}, "Label9"},
    {Control::Label10, Label, {32, 240, 62, 13}, "Status příjmu"},
    {Control::Label11, ValueLabel, {152, 240, 38, 13}, "Label11"},
    {Control::Label12, Label, {32, 296, 73, 13}, "Verze knihovny"},
    {Control::Label13, ValueLabel, {152, 296, 38, 13}, "Label13"},
    {Control::Label14, Label, {32, 312, 106, 13}, "Návratový kód funkce"},
    {Control::Label15, ValueLabel, {152, 312, 38, 13}, "Label15"},
    {Control::Button1, Button, {520, 240, 75, 25}, "Version"},
    {Control::Button2, Button, {520, 272, 75, 25}, "Init"},
    {Control::Button3, Button, {520, 56, 75, 25}, "SetConfig"},
    {Control::Button4, Button, {520, 24, 75, 25}, "GetConfig"},
    {Control::Button5, Button, {520, 144, 75, 25}, "Send"},
    {Control::Button6, Button, {520, 304, 75, 25}, "Done"},
    {Control::Edit1, Edit, {152, 16, 121, 21}, "Edit1"},
    {Control::Edit2, Edit, {152, 40, 121, 21}, "Edit2"},
    {Control::Edit3, Edit, {152, 64, 121, 21}, "Edit3"},
    {Control::Button7, Button, {520, 176, 75, 25}, RepeatOffCaption.data()},
    {Control::Edit4, Edit, {152, 128, 33, 21}, "Edit4"},
    {Control::Edit5, Edit, {192, 128, 33, 21}, "Edit5"},
    {Control::Edit6, Edit, {232, 128, 33, 21}, "Edit6"},
    {Control::Edit7, Edit, {272, 128, 33, 21}, "Edit7"},
    {Control::Edit8, Edit, {312, 128, 33, 21}, "Edit8"},
    {Control::Edit9, Edit, {352, 128, 33, 21}, "Edit9"},
    {Control::Edit10, Edit, {392, 128, 33, 21}, "Edit10"},
    {Control::Edit11, Edit, {432, 128, 33, 21}, "Edit11"},
    {Control::Panel1, Panel, {152, 192, 73, 21}, "Panel1"},
    {Control::Button8, Button, {280, 360, 75, 25}, "Konec"},
    {Control::Panel2, Panel, {232, 192, 73, 21}, "Panel2"},
    {Control::Panel3, Panel, {312, 192, 73, 21}, "Panel3"},
    {Control::Panel4, Panel, {392, 192, 73, 21}, "Panel4"},
}};

// A row out of place would give one control another's place and text.
static_assert(
    [] {
        // A forgotten row is caught too: the array would be filled up with a zeroed last row,
        // whose control reads as Label1 and not as the last enumerator.
        for (std::size_t index = 0; index < ControlCount; ++index)
            if (ControlTable[index].control != controlAt(index))
                return false;
        return true;
    }(),
    "the layout's rows follow the order of Control");

const StoredControl &storedControl(Control control)
{
    return ControlTable[controlIndex(control)];
}

std::optional<Control> controlNamed(std::string_view name)
{
    // Comparing with a string_view compares characters, not pointers, so the match is exact and
    // case-sensitive.
    const auto found = std::find(ControlNames.begin(), ControlNames.end(), name);
    if (found == ControlNames.end())
        return std::nullopt;
    // The position in ControlNames is the enum's value, as both come from one list: "Button5" is
    // found at 19, after fifteen labels and four buttons, and gives Control::Button5.
    return controlAt(static_cast<std::size_t>(found - ControlNames.begin()));
}

bool isTabStop(ControlKind kind)
{
    return kind == ControlKind::Button || kind == ControlKind::Edit;
}

KindColours kindColours(ControlKind kind)
{
    constexpr Rgb Blue{0, 0, 255};
    constexpr Rgb White{255, 255, 255};
    switch (kind) {
    case ControlKind::ValueLabel: return {Blue, std::nullopt};
    case ControlKind::Panel: return {std::nullopt, White};
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::Edit: return {};
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new kind is left out above.
    return {};
}

std::string fieldCaption(Control edit)
{
    // The first three edits reuse their label's text whole, range included: Edit2 gives "Timeout
    // (1-65535 ms)". The message cells share the single heading string of Label5, so their names
    // are spelled out here and must be changed along with it.
    switch (edit) {
    case Control::Edit1: return storedControl(Control::Label1).storedText;
    case Control::Edit2: return storedControl(Control::Label2).storedText;
    case Control::Edit3: return storedControl(Control::Label3).storedText;
    case Control::Edit4: return "Vyslaná zpráva Adresa";
    case Control::Edit5: return "Vyslaná zpráva Funkce";
    case Control::Edit6: return "Vyslaná zpráva Perif.";
    case Control::Edit7: return "Vyslaná zpráva Příkaz";
    case Control::Edit8: return "Vyslaná zpráva D1";
    case Control::Edit9: return "Vyslaná zpráva D2";
    case Control::Edit10: return "Vyslaná zpráva D3";
    case Control::Edit11: return "Vyslaná zpráva D4";
    default: return {};
    }
}

std::string panelHeading(Control panel)
{
    // Label7 likewise holds all four headings in one string, so each is repeated here.
    switch (panel) {
    case Control::Panel1: return "D1 D2 D3 D4";
    case Control::Panel2: return "DWord";
    case Control::Panel3: return "Real";
    case Control::Panel4: return "String";
    default: return {};
    }
}
