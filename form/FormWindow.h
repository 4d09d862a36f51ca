#pragma once

#include "Control.h"

#include <string>
#include <string_view>

// What the handlers use of a window, and all of it: each toolkit's window
// implements this, the form holds the behaviour. Texts cross as UTF-8.
class FormWindow
{
public:
    virtual ~FormWindow() = default;

    // The text of an edit or the caption of a button.
    virtual std::string text(Control control) const = 0;
    // The text of an edit, label, panel or button. The control shows it only
    // up to its first zero character.
    virtual void setText(Control control, std::string_view utf8) = 0;
    virtual void setEnabled(Control button, bool enabled) = 0;
    virtual void setTimerRunning(bool running) = 0;
    // The busy cursor over the window, while a library call blocks.
    virtual void setBusy(bool busy) = 0;
    virtual void close() = 0;
    // The standard error box, titled with the program's name.
    virtual void showErrorBox(std::string_view utf8Message) = 0;
};
