// "Send", its repeat every 100 ms, and the switch between them.

#include "FormHandlers.h"

#include "ExchangeRecord.h"
#include "FormWindow.h"
#include "ResultLine.h"

// One exchange, for a click and a tick alike. The reply is shown whatever
// the send's code: after a failure the panels show what the buffers hold.
void FormHandlers::exchange(Trigger trigger)
{
    TCellBuffer &tx = m_state.TxMessage;
    if (!readFields({{Control::Edit4, &tx[0]}, {Control::Edit5, &tx[1]},
                     {Control::Edit6, &tx[2]}, {Control::Edit7, &tx[3]},
                     {Control::Edit8, &tx[4]}, {Control::Edit9, &tx[5]},
                     {Control::Edit10, &tx[6]}, {Control::Edit11, &tx[7]}},
                    commandName(LibraryCall::Send), trigger))
        return;
    const LibraryExchange send = m_library.send();
    showResultLine(send);
    showReply(send);
    keep(send, trigger);
}

void FormHandlers::showReply(const LibraryExchange &exchange)
{
    m_window.setText(Control::Panel1, exchange.shown.decimals);
    m_window.setText(Control::Panel2, exchange.shown.dword);
    m_window.setText(Control::Panel3, exchange.shown.real);
    m_window.setText(Control::Panel4, exchange.shown.characters);
    m_window.setText(Control::Label9, exchange.shown.statusRegister);
    m_window.setText(Control::Label11, resultLine(exchange.rxStatus, exchange.rxStatusText));
}

void FormHandlers::Button5Click()
{
    exchange(Trigger::Click);
}

void FormHandlers::Timer1Timer()
{
    exchange(Trigger::Tick);
}

void FormHandlers::Button7Click()
{
    const bool repeating = m_formState == FormState::Repeating;
    if (recording())
        keep(commandRow(std::chrono::system_clock::now(), repeating ? "Repeat off" : "Repeat on",
                        triggerName(Trigger::Click)));
    enter(repeating ? FormState::Open : FormState::Repeating);
}
