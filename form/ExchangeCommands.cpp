// "Send", its repeat every 100 ms, and the switch between them.

#include "FormHandlers.h"

#include "FormWindow.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "ProgramState.h"
#include "ReplyRenderings.h"
#include "ResultLine.h"

namespace {

constexpr std::string_view RepeatOff = "Opakuj Send";
constexpr std::string_view RepeatOn = "Stop Send";

} // namespace

// One exchange, for a click and a tick alike. The reply is shown whatever
// the send's code: after a failure the panels show what the buffers hold.
void FormHandlers::exchange()
{
    if (!readFields({{Control::Edit4, &TxMessage[0]}, {Control::Edit5, &TxMessage[1]},
                     {Control::Edit6, &TxMessage[2]}, {Control::Edit7, &TxMessage[3]},
                     {Control::Edit8, &TxMessage[4]}, {Control::Edit9, &TxMessage[5]},
                     {Control::Edit10, &TxMessage[6]}, {Control::Edit11, &TxMessage[7]}}))
        return;
    ReturnCode = MORV2744_Send(DeviceHandle, TxMessage.data(), RxMessage.data(), &StatusRegister,
                               &RxStatus);
    m_window.setText(Control::Label15, resultLine(ReturnCode));
    const ReplyData reply{RxMessage[0], RxMessage[1], RxMessage[2], RxMessage[3]};
    m_window.setText(Control::Panel1, decimalList(reply));
    m_window.setText(Control::Panel2, hexadecimalWord(reply));
    m_window.setText(Control::Panel3, packedDecimalText(reply, DecimalSeparator));
    m_window.setText(Control::Panel4, libraryTextToUtf8(replyCharacters(reply)));
    m_window.setText(Control::Label9, statusRegisterText(StatusRegister));
    m_window.setText(Control::Label11, resultLine(RxStatus));
}

void FormHandlers::Button5Click()
{
    exchange();
}

void FormHandlers::Timer1Timer()
{
    exchange();
}

void FormHandlers::Button7Click()
{
    const bool repeating = m_window.text(Control::Button7) == RepeatOn;
    m_window.setText(Control::Button7, repeating ? RepeatOff : RepeatOn);
    setEnabled({Control::Button1, Control::Button3, Control::Button4, Control::Button5,
                Control::Button6},
               repeating);
    setEnabled({Control::Button2}, false);
    m_window.setTimerRunning(!repeating);
}
