// "Version", "Init", "Done" and "Konec": querying the library and opening and
// closing its session.

#include "FormHandlers.h"

#include "FormWindow.h"

void FormHandlers::Button1Click()
{
    const LibraryExchange version = m_library.version();
    m_window.setText(Control::Label13, version.shownVersion);
    showResultLine(version);
    keep(version, Trigger::Click);
}

void FormHandlers::Button2Click()
{
    const LibraryExchange init = m_library.init();
    showResultLine(init);
    keep(init, Trigger::Click);
    if (m_state.SessionOpen)
        enter(FormState::Open);
}

void FormHandlers::Button6Click()
{
    const LibraryExchange done = m_library.done();
    m_window.setText(Control::Label9, {});
    m_window.setText(Control::Label11, {});
    showResultLine(done);
    keep(done, Trigger::Click);
    enter(FormState::Closed);
}

// The closing Done shows nothing, so the window asks for no text and the
// record adds no call the window does not make.
void FormHandlers::Button8Click()
{
    if (m_state.SessionOpen)
        keep(m_library.closingDone(), Trigger::Konec);
    m_window.close();
}
