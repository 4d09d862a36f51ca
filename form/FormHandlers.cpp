#include "FormHandlers.h"

#include "ExchangeRecord.h"
#include "FormWindow.h"
#include "ResultLine.h"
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

std::string_view triggerName(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Click: return "click";
    case Trigger::Tick: return "tick";
    case Trigger::Konec: return "Konec";
    }
    return {};
}

FormHandlers::FormHandlers(FormWindow &window) : m_window(window)
{
    m_library.setWatcher(&m_busy);
}

void FormHandlers::BusyWhileCalling::callStarting(LibraryCall)
{
    m_window.setBusy(true);
}

void FormHandlers::BusyWhileCalling::callEnded()
{
    m_window.setBusy(false);
}

void FormHandlers::click(Control button)
{
    if (const Handler handler = clickHandler(button))
        runGuarded([this, handler] { (this->*handler)(); });
}

void FormHandlers::tick()
{
    if (m_formState == FormState::Repeating && !m_windowClosing)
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

void FormHandlers::setDecimalSeparator(std::string_view separator)
{
    m_library.setDecimalSeparator(separator);
}

// Without a record no row is made, so a window that keeps none does no more
// than it did before there was a record.
bool FormHandlers::recording() const
{
    return m_record && m_record->isRecording();
}

// Shown even over an error box that is already open: recording stops with
// this failure, so it comes only once.
void FormHandlers::keep(const RecordRow &row)
{
    if (const std::optional<std::string> failure = m_record->append(row)) {
        try {
            m_window.showErrorBox(*failure);
        } catch (...) {
            // As with any other failure that cannot be shown.
        }
    }
}

void FormHandlers::keep(const LibraryExchange &exchange, Trigger trigger)
{
    if (recording())
        keep(exchangeRow(exchange, triggerName(trigger)));
}

void FormHandlers::showResultLine(const LibraryExchange &exchange)
{
    m_window.setText(Control::Label15, resultLine(exchange.code, exchange.errorText));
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
    enter(FormState::Closed);
}

// Closing the window ends the program without a word to the library; the
// repeat must not send once more while the program winds down.
void FormHandlers::FormClose()
{
    m_windowClosing = true;
    m_window.setTimerRunning(false);
}

void FormHandlers::enter(FormState state)
{
    const StateRow row = stateRow(state);
    for (std::size_t i = 0; i < CommandButtons.size(); ++i)
        m_window.setEnabled(CommandButtons[i], row.usable[i]);
    m_window.setText(Control::Button7, row.switchCaption);
    m_window.setTimerRunning(row.timerRunning);
    m_formState = state;
}
