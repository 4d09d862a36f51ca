/*
 * Plays the window in memory: what the form writes lands in maps and fields, which a test reads
 * back through shown() and isEnabled() or from the recorded flags and messages. The constructor
 * fills both maps, and later writes replace the entries.
 */
#include "RecordingWindow.h"

#include "StoredLayout.h"

RecordingWindow::RecordingWindow()
{
    // Other controls get no entry: until one is set, they read as empty text and as disabled.
    for (int index = 0; index < ControlsTheHandlersUse; ++index) {
        const auto control = static_cast<Control>(index);
        m_texts[control] = ControlTable[controlIndex(control)].storedText;
        m_enabled[control] = true;
    }
}

std::string RecordingWindow::text(Control control) const
{
    const auto found = m_texts.find(control);
    return found == m_texts.end() ? std::string() : found->second;
}

void RecordingWindow::setText(Control control, std::string_view utf8)
{
    m_texts[control] = std::string(utf8);
}

void RecordingWindow::setEnabled(Control button, bool enabled)
{
    m_enabled[button] = enabled;
}

void RecordingWindow::setTimerRunning(bool running)
{
    timerRunning = running;
}

void RecordingWindow::close()
{
    closed = true;
}

void RecordingWindow::showErrorBox(std::string_view utf8Message)
{
    errorBoxes.emplace_back(utf8Message);
    // The message is recorded first, so the callback already finds it in errorBoxes.
    if (whileErrorBoxOpen)
        whileErrorBoxOpen();
}

std::string RecordingWindow::shown(Control control) const
{
    const std::string full = text(control);
    // Without a zero, find() gives npos and the whole text is kept.
    return full.substr(0, full.find('\0'));
}

bool RecordingWindow::isEnabled(Control button) const
{
    const auto found = m_enabled.find(button);
    return found != m_enabled.end() && found->second;
}

void RecordingWindow::type(Control edit, std::string_view utf8)
{
    m_texts[edit] = std::string(utf8);
}
