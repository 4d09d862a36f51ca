#pragma once

#include "FormWindow.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A window that only remembers what the form did to it: the texts as its
// controls would show them, the buttons' enabled flags, the timer, whether
// it was closed and every error box.
class LoggingWindow : public FormWindow
{
public:
    // Every control holds its stored text, as the layout creates it.
    LoggingWindow();

    std::string text(Control control) const override;
    void setText(Control control, std::string_view utf8) override;
    void setEnabled(Control button, bool enabled) override;
    void setTimerRunning(bool running) override;
    void setBusy(bool busy) override;
    void close() override;
    void showErrorBox(std::string_view utf8Message) override;

    // What the control shows: its text up to the first zero character.
    std::string shown(Control control) const;
    bool isEnabled(Control button) const;
    // What a person types into an edit.
    void type(Control edit, std::string_view utf8);

    // Runs while an error box is open, as the event loop runs behind it. A
    // box opened over an open one runs nothing: a fault that stacks boxes
    // shows in mostErrorBoxesOpen at once, instead of stacking them until
    // the stack overflows.
    std::function<void()> whileErrorBoxOpen;

    bool timerRunning = false;
    bool busy = false;
    // Each switch of the busy cursor, with the library calls made by then.
    std::vector<std::pair<bool, std::size_t>> busySwitches;
    bool closed = false;
    std::vector<std::string> errorBoxes;
    // The most error boxes that were open at one time, one over the other.
    int mostErrorBoxesOpen = 0;

private:
    std::map<Control, std::string> m_texts;
    std::map<Control, bool> m_enabled;
    int m_errorBoxesOpen = 0;
};
