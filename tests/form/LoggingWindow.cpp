#include "LoggingWindow.h"

#include "ScriptedLibrary.h"
#include "StoredLayout.h"

#include <algorithm>

LoggingWindow::LoggingWindow()
{
    for (const StoredControl &stored : ControlTable) {
        m_texts[stored.control] = stored.storedText;
        m_enabled[stored.control] = true;
    }
}

std::string LoggingWindow::text(Control control) const
{
    const auto found = m_texts.find(control);
    return found == m_texts.end() ? std::string() : found->second;
}

void LoggingWindow::setText(Control control, std::string_view utf8)
{
    m_texts[control] = std::string(utf8);
}

void LoggingWindow::setEnabled(Control button, bool enabled)
{
    m_enabled[button] = enabled;
}

void LoggingWindow::setTimerRunning(bool running)
{
    timerRunning = running;
}

void LoggingWindow::close()
{
    closed = true;
}

void LoggingWindow::showErrorBox(std::string_view utf8Message)
{
    errorBoxes.emplace_back(utf8Message);
    ++m_errorBoxesOpen;
    mostErrorBoxesOpen = std::max(mostErrorBoxesOpen, m_errorBoxesOpen);
    if (whileErrorBoxOpen && m_errorBoxesOpen == 1)
        whileErrorBoxOpen();
    --m_errorBoxesOpen;
}

std::string LoggingWindow::shown(Control control) const
{
    const std::string full = text(control);
    // Without a zero character find gives npos, and substr then keeps the whole text.
    return full.substr(0, full.find('\0'));
}

bool LoggingWindow::isEnabled(Control button) const
{
    const auto found = m_enabled.find(button);
    return found != m_enabled.end() && found->second;
}

void LoggingWindow::type(Control edit, std::string_view utf8)
{
    m_texts[edit] = std::string(utf8);
}

void LoggingWindow::setBusy(bool isBusy)
{
    busy = isBusy;
    // The count of calls places the switch in time: {true, 0} then {false, 1} means busy around
    // the first call alone.
    busySwitches.emplace_back(isBusy, ScriptedLibrary::calls().size());
}
