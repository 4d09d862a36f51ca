/*
 * Uses the control's numeric value as an index into a static table of literals, so the returned
 * pointer stays valid throughout the run.
 */
#include "Control.h"

const char *controlName(Control control)
{
    static const char *const names[] = {
        "Label9",  "Label11", "Label13", "Label15", "Button1", "Button2", "Button3",
        "Button4", "Button5", "Button6", "Button7", "Button8", "Edit1",   "Edit2",
        "Edit3",   "Edit4",   "Edit5",   "Edit6",   "Edit7",   "Edit8",   "Edit9",
        "Edit10",  "Edit11",  "Panel1",  "Panel2",  "Panel3",  "Panel4",
    };
    return names[static_cast<int>(control)];
}
