#pragma once

// The controls the handlers read or write, named as on the window. Labels
// that only name other controls never change and are not listed.
enum class Control {
    Label9, Label11, Label13, Label15,
    Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8,
    Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11,
    Panel1, Panel2, Panel3, Panel4,
};

inline constexpr int ControlsTheHandlersUse = static_cast<int>(Control::Panel4) + 1;

// The control's name, "Button5" for Control::Button5.
const char *controlName(Control control);
