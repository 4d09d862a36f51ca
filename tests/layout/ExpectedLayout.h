#pragma once

// The window as it is to be laid out, written down once for the tests, apart
// from the program's own layout table: the form's table is held against it,
// and each window against the form's table. Places in pixels at 96 dpi,
// texts in UTF-8.

#include <array>

namespace ExpectedLayout {

enum class Kind { Label, ValueLabel, Button, Edit, Panel };

struct Control
{
    const char *name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char *storedText;
    int tab;   // place in the tab order, -1 where the control takes no focus
};

inline constexpr const char *Caption = "Test knihovny MORV2744  verze 1.00";
inline constexpr int ClientWidth = 627;
inline constexpr int ClientHeight = 401;

// Every control writes in 8-point MS Sans Serif.
inline constexpr const char *FontFace = "MS Sans Serif";
inline constexpr int FontPoints = 8;

// The value labels write in blue and the panels are white, as red, green
// and blue from 0 to 255; every other control keeps the system's colours.
inline constexpr std::array ValueLabelText{0, 0, 255};
inline constexpr std::array PanelBackground{255, 255, 255};

using enum Kind;

// In creation order. The panels take no focus, so the tab order skips the
// places 18 and 20 to 22 that the layout gives them.
inline constexpr std::array<Control, 38> Controls{{
    {"Label1", Label, 32, 24, 25, 13, "Baud", -1},
    {"Label2", Label, 32, 48, 102, 13, "Timeout (1-65535 ms)", -1},
    {"Label3", Label, 32, 72, 86, 13, "Opakování  (0-15)", -1},
    {"Label4", Label, 32, 136, 72, 13, "Vyslaná zpráva", -1},
    {"Label5", Label, 152, 112, 294, 13,
     "Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4", -1},
    {"Label6", Label, 32, 200, 65, 13, "Přijatá zpráva", -1},
    {"Label7", Label, 152, 176, 289, 13,
     "D1 D2  D3  D4          DWord                 Real                  String", -1},
    {"Label8", Label, 32, 224, 61, 13, "Status registr", -1},
    {"Label9", ValueLabel, 152, 224, 32, 13, "Label9", -1},
    {"Label10", Label, 32, 240, 62, 13, "Status příjmu", -1},
    {"Label11", ValueLabel, 152, 240, 38, 13, "Label11", -1},
    {"Label12", Label, 32, 296, 73, 13, "Verze knihovny", -1},
    {"Label13", ValueLabel, 152, 296, 38, 13, "Label13", -1},
    {"Label14", Label, 32, 312, 106, 13, "Návratový kód funkce", -1},
    {"Label15", ValueLabel, 152, 312, 38, 13, "Label15", -1},
    {"Button1", Button, 520, 240, 75, 25, "Version", 0},
    {"Button2", Button, 520, 272, 75, 25, "Init", 1},
    {"Button3", Button, 520, 56, 75, 25, "SetConfig", 2},
    {"Button4", Button, 520, 24, 75, 25, "GetConfig", 3},
    {"Button5", Button, 520, 144, 75, 25, "Send", 4},
    {"Button6", Button, 520, 304, 75, 25, "Done", 5},
    {"Edit1", Edit, 152, 16, 121, 21, "Edit1", 6},
    {"Edit2", Edit, 152, 40, 121, 21, "Edit2", 7},
    {"Edit3", Edit, 152, 64, 121, 21, "Edit3", 8},
    {"Button7", Button, 520, 176, 75, 25, "Opakuj Send", 9},
    {"Edit4", Edit, 152, 128, 33, 21, "Edit4", 10},
    {"Edit5", Edit, 192, 128, 33, 21, "Edit5", 11},
    {"Edit6", Edit, 232, 128, 33, 21, "Edit6", 12},
    {"Edit7", Edit, 272, 128, 33, 21, "Edit7", 13},
    {"Edit8", Edit, 312, 128, 33, 21, "Edit8", 14},
    {"Edit9", Edit, 352, 128, 33, 21, "Edit9", 15},
    {"Edit10", Edit, 392, 128, 33, 21, "Edit10", 16},
    {"Edit11", Edit, 432, 128, 33, 21, "Edit11", 17},
    {"Panel1", Panel, 152, 192, 73, 21, "Panel1", -1},
    {"Button8", Button, 280, 360, 75, 25, "Konec", 19},
    {"Panel2", Panel, 232, 192, 73, 21, "Panel2", -1},
    {"Panel3", Panel, 312, 192, 73, 21, "Panel3", -1},
    {"Panel4", Panel, 392, 192, 73, 21, "Panel4", -1},
}};

} // namespace ExpectedLayout
