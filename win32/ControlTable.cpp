/*
 * Holds the window's layout as constant data and finds a control's position in it by name. Each
 * row gives name, kind, place at 96 dpi and stored text. Moving a row changes both the creation
 * order and the index that controlIndex returns.
 */
#include "ControlTable.h"

#include <algorithm>

using enum ControlKind;

// The array has ControlCount rows; with fewer, the rest would be zero-filled and the null names
// would break the search below. The order is not grouped by kind: Button7 stands between Edit3 and
// Edit4, Button8 between Panel1 and Panel2. The message edits are 33 wide and start every 40
// pixels, the panels are 73 wide and start every 80, so both rows have gaps of 7 and end at 465.
const std::array<ControlSpec, ControlCount> ControlTable = {{
    {"Label1", Label, {32, 24, 25, 13}, L"Baud"},
    {"Label2", Label, {32, 48, 102, 13}, L"Timeout (1-65535 ms)"},
    {"Label3", Label, {32, 72, 86, 13}, L"Opakování  (0-15)"},
    {"Label4", Label, {32, 136, 72, 13}, L"Vyslaná zpráva"},
    {"Label5", Label, {152, 112, 294, 13},
     L"Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4"},
    {"Label6", Label, {32, 200, 65, 13}, L"Přijatá zpráva"},
    {"Label7", Label, {152, 176, 289, 13},
     L"D1 D2  D3  D4          DWord                 Real                  String"},
    {"Label8", Label, {32, 224, 61, 13}, L"Status registr"},
    {"Label9", ValueLabel, {152, 224, 32, 13}, L"Label9"},
    {"Label10", Label, {32, 240, 62, 13}, L"Status příjmu"},
    {"Label11", ValueLabel, {152, 240, 38, 13}, L"Label11"},
    {"Label12", Label, {32, 296, 73, 13}, L"Verze knihovny"},
    {"Label13", ValueLabel, {152, 296, 38, 13}, L"Label13"},
    {"Label14", Label, {32, 312, 106, 13}, L"Návratový kód funkce"},
    {"Label15", ValueLabel, {152, 312, 38, 13}, L"Label15"},
    {"Button1", Button, {520, 240, 75, 25}, L"Version"},
    {"Button2", Button, {520, 272, 75, 25}, L"Init"},
    {"Button3", Button, {520, 56, 75, 25}, L"SetConfig"},
    {"Button4", Button, {520, 24, 75, 25}, L"GetConfig"},
    {"Button5", Button, {520, 144, 75, 25}, L"Send"},
    {"Button6", Button, {520, 304, 75, 25}, L"Done"},
    {"Edit1", Edit, {152, 16, 121, 21}, L"Edit1"},
    {"Edit2", Edit, {152, 40, 121, 21}, L"Edit2"},
    {"Edit3", Edit, {152, 64, 121, 21}, L"Edit3"},
    {"Button7", Button, {520, 176, 75, 25}, L"Opakuj Send"},
    {"Edit4", Edit, {152, 128, 33, 21}, L"Edit4"},
    {"Edit5", Edit, {192, 128, 33, 21}, L"Edit5"},
    {"Edit6", Edit, {232, 128, 33, 21}, L"Edit6"},
    {"Edit7", Edit, {272, 128, 33, 21}, L"Edit7"},
    {"Edit8", Edit, {312, 128, 33, 21}, L"Edit8"},
    {"Edit9", Edit, {352, 128, 33, 21}, L"Edit9"},
    {"Edit10", Edit, {392, 128, 33, 21}, L"Edit10"},
    {"Edit11", Edit, {432, 128, 33, 21}, L"Edit11"},
    {"Panel1", Panel, {152, 192, 73, 21}, L"Panel1"},
    {"Button8", Button, {280, 360, 75, 25}, L"Konec"},
    {"Panel2", Panel, {232, 192, 73, 21}, L"Panel2"},
    {"Panel3", Panel, {312, 192, 73, 21}, L"Panel3"},
    {"Panel4", Panel, {392, 192, 73, 21}, L"Panel4"},
}};

// Compares whole names, case included, from the first row on. "Label1" gives 0, "Button1" 15 and
// "Panel4" 37.
std::optional<std::size_t> controlIndex(std::string_view name)
{
    const auto found = std::find_if(ControlTable.begin(), ControlTable.end(),
                                    [name](const ControlSpec &spec) { return spec.name == name; });
    // Without this test an unknown name would come out as 38, one past the last row.
    if (found == ControlTable.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - ControlTable.begin());
}
