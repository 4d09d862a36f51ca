#include "RecordingWindow.h"

namespace {

std::string storedText(Control control)
{
    switch (control) {
    case Control::Button1: return "Version";
    case Control::Button2: return "Init";
    case Control::Button3: return "SetConfig";
    case Control::Button4: return "GetConfig";
    case Control::Button5: return "Send";
    case Control::Button6: return "Done";
    case Control::Button7: return "Opakuj Send";
    case Control::Button8: return "Konec";
    default: return controlName(control);
    }
}

} // namespace

RecordingWindow::RecordingWindow()
{
    for (int index = 0; index <= static_cast<int>(Control::Panel4); ++index) {
        const auto control = static_cast<Control>(index);
        m_texts[control] = storedText(control);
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
    if (whileErrorBoxOpen)
        whileErrorBoxOpen();
}

std::string RecordingWindow::shown(Control control) const
{
    const std::string full = text(control);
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
