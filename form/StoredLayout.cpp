#include "StoredLayout.h"

#include <algorithm>

using enum ControlKind;

const std::array<StoredControl, ControlCount> ControlTable = {{
    {"Label1", Label, {32, 24, 25, 13}, "Baud"},
    {"Label2", Label, {32, 48, 102, 13}, "Timeout (1-65535 ms)"},
    {"Label3", Label, {32, 72, 86, 13}, "Opakování  (0-15)"},
    {"Label4", Label, {32, 136, 72, 13}, "Vyslaná zpráva"},
    {"Label5", Label, {152, 112, 294, 13},
     "Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4"},
    {"Label6", Label, {32, 200, 65, 13}, "Přijatá zpráva"},
    {"Label7", Label, {152, 176, 289, 13},
     "D1 D2  D3  D4          DWord                 Real                  String"},
    {"Label8", Label, {32, 224, 61, 13}, "Status registr"},
    {"Label9", ValueLabel, {152, 224, 32, 13}, "Label9"},
    {"Label10", Label, {32, 240, 62, 13}, "Status příjmu"},
    {"Label11", ValueLabel, {152, 240, 38, 13}, "Label11"},
    {"Label12", Label, {32, 296, 73, 13}, "Verze knihovny"},
    {"Label13", ValueLabel, {152, 296, 38, 13}, "Label13"},
    {"Label14", Label, {32, 312, 106, 13}, "Návratový kód funkce"},
    {"Label15", ValueLabel, {152, 312, 38, 13}, "Label15"},
    {"Button1", Button, {520, 240, 75, 25}, "Version"},
    {"Button2", Button, {520, 272, 75, 25}, "Init"},
    {"Button3", Button, {520, 56, 75, 25}, "SetConfig"},
    {"Button4", Button, {520, 24, 75, 25}, "GetConfig"},
    {"Button5", Button, {520, 144, 75, 25}, "Send"},
    {"Button6", Button, {520, 304, 75, 25}, "Done"},
    {"Edit1", Edit, {152, 16, 121, 21}, "Edit1"},
    {"Edit2", Edit, {152, 40, 121, 21}, "Edit2"},
    {"Edit3", Edit, {152, 64, 121, 21}, "Edit3"},
    {"Button7", Button, {520, 176, 75, 25}, "Opakuj Send"},
    {"Edit4", Edit, {152, 128, 33, 21}, "Edit4"},
    {"Edit5", Edit, {192, 128, 33, 21}, "Edit5"},
    {"Edit6", Edit, {232, 128, 33, 21}, "Edit6"},
    {"Edit7", Edit, {272, 128, 33, 21}, "Edit7"},
    {"Edit8", Edit, {312, 128, 33, 21}, "Edit8"},
    {"Edit9", Edit, {352, 128, 33, 21}, "Edit9"},
    {"Edit10", Edit, {392, 128, 33, 21}, "Edit10"},
    {"Edit11", Edit, {432, 128, 33, 21}, "Edit11"},
    {"Panel1", Panel, {152, 192, 73, 21}, "Panel1"},
    {"Button8", Button, {280, 360, 75, 25}, "Konec"},
    {"Panel2", Panel, {232, 192, 73, 21}, "Panel2"},
    {"Panel3", Panel, {312, 192, 73, 21}, "Panel3"},
    {"Panel4", Panel, {392, 192, 73, 21}, "Panel4"},
}};

std::optional<std::size_t> controlIndex(std::string_view name)
{
    const auto found =
        std::find_if(ControlTable.begin(), ControlTable.end(),
                     [name](const StoredControl &entry) { return entry.name == name; });
    if (found == ControlTable.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - ControlTable.begin());
}

// Found by name once, as the windows ask for it at every text they set.
std::size_t controlIndex(Control control)
{
    static const std::array<std::size_t, ControlsTheHandlersUse> positions = [] {
        std::array<std::size_t, ControlsTheHandlersUse> byControl{};
        for (int index = 0; index < ControlsTheHandlersUse; ++index)
            byControl[index] = *controlIndex(controlName(static_cast<Control>(index)));
        return byControl;
    }();
    return positions[static_cast<std::size_t>(control)];
}

std::string fieldCaption(Control edit)
{
    switch (edit) {
    case Control::Edit1: return ControlTable[*controlIndex("Label1")].storedText;
    case Control::Edit2: return ControlTable[*controlIndex("Label2")].storedText;
    case Control::Edit3: return ControlTable[*controlIndex("Label3")].storedText;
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
