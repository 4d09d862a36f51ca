#include "FormHandlers.h"

#include "FormWindow.h"
#include "ProgramState.h"
#include "TrafficRecord.h"

#include <exception>

namespace {

using Handler = void (FormHandlers::*)();

Handler clickHandler(Control button)
{
    switch (button) {
    case Control::Button1: return &FormHandlers::Button1Click;
    case Control::Button2: return &FormHandlers::Button2Click;
    case Control::Button3: return &FormHandlers::Button3Click;
    case Control::Button4: return &FormHandlers::Button4Click;
    case Control::Button5: return &FormHandlers::Button5Click;
    case Control::Button6: return &FormHandlers::Button6Click;
    case Control::Button7: return &FormHandlers::Button7Click;
    case Control::Button8: return &FormHandlers::Button8Click;
    default: return nullptr;
    }
}

} // namespace

FormHandlers::FormHandlers(FormWindow &window) : m_window(window) {}

void FormHandlers::click(Control button)
{
    if (const Handler handler = clickHandler(button))
        runGuarded([this, handler] { (this->*handler)(); });
}

void FormHandlers::tick()
{
    runGuarded([this] { Timer1Timer(); });
}

// A failure a handler does not deal with itself ends that handler where it
// stands and is reported in the standard error box; the window goes on with
// the state as far as the handler got.
template<typename Handler>
void FormHandlers::runGuarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception &failure) {
        showFailure(failure.what());
    } catch (...) {
        showFailure("Unknown failure");
    }
}

// The box is modal, and the repeat's ticks run behind it: a failure that
// comes back at every tick would otherwise stack a new box on it ten times a
// second.
void FormHandlers::showFailure(const char *message)
{
    if (m_errorBoxOpen)
        return;
    m_errorBoxOpen = true;
    try {
        m_window.showErrorBox(message);
    } catch (...) {
        // A box that cannot be shown leaves nowhere to report anything; the
        // window goes on as after any other failure.
    }
    m_errorBoxOpen = false;
}

void FormHandlers::setRecord(TrafficRecord *record)
{
    m_record = record;
}

// Shown even over an error box that is already open: recording stops with
// this failure, so it comes only once.
void FormHandlers::keep(const CommandRecord &record)
{
    if (!record.isKept())
        return;
    if (const std::optional<std::string> failure = m_record->append(record.row())) {
        try {
            m_window.showErrorBox(*failure);
        } catch (...) {
            // As with any other failure that cannot be shown.
        }
    }
}

void FormHandlers::FormCreate()
{
    m_window.setTimerRunning(false);
    for (Control valueLabel :
         {Control::Label9, Control::Label11, Control::Label13, Control::Label15})
        m_window.setText(valueLabel, {});
    m_window.setText(Control::Edit1, "9600");
    m_window.setText(Control::Edit2, "15");
    m_window.setText(Control::Edit3, "2");
    m_window.setText(Control::Edit4, "1");
    m_window.setText(Control::Edit5, "200");
    for (Control dataEdit : {Control::Edit6, Control::Edit7, Control::Edit8, Control::Edit9,
                             Control::Edit10, Control::Edit11})
        m_window.setText(dataEdit, "0");
    for (Control replyPanel : {Control::Panel1, Control::Panel2, Control::Panel3, Control::Panel4})
        m_window.setText(replyPanel, {});
    showClosedState();
}

void FormHandlers::showClosedState()
{
    setEnabled({Control::Button1, Control::Button2}, true);
    setEnabled({Control::Button3, Control::Button4, Control::Button5, Control::Button6,
                Control::Button7},
               false);
    setEnabled({Control::Button8}, true);
    SessionOpen = false;
}

void FormHandlers::setEnabled(std::initializer_list<Control> buttons, bool enabled)
{
    for (Control button : buttons)
        m_window.setEnabled(button, enabled);
}
