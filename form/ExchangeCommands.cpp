// "Send", its repeat every 100 ms, and the switch between them.

#include "FormHandlers.h"

#include "BlockingCall.h"
#include "CommandRecord.h"
#include "FormWindow.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "ProgramState.h"
#include "ReplyRenderings.h"
#include "ErrorText.h"

namespace {

constexpr std::string_view RepeatOff = "Opakuj Send";
constexpr std::string_view RepeatOn = "Stop Send";

} // namespace

// One exchange, for a click and a tick alike. The reply is shown whatever
// the send's code: after a failure the panels show what the buffers hold.
void FormHandlers::exchange(Trigger trigger)
{
    CommandRecord record(m_record, "Send", trigger);
    if (!readFields({{Control::Edit4, &TxMessage[0]}, {Control::Edit5, &TxMessage[1]},
                     {Control::Edit6, &TxMessage[2]}, {Control::Edit7, &TxMessage[3]},
                     {Control::Edit8, &TxMessage[4]}, {Control::Edit9, &TxMessage[5]},
                     {Control::Edit10, &TxMessage[6]}, {Control::Edit11, &TxMessage[7]}},
                    record))
        return;
    record.set(Column::Handle, DeviceHandle);
    for (std::size_t cell = 0; cell < 8; ++cell)
        record.set(sentCell(cell), TxMessage[cell]);
    ReturnCode = callBlocking(m_window, record, [] {
        return MORV2744_Send(DeviceHandle, TxMessage.data(), RxMessage.data(), &StatusRegister,
                             &RxStatus);
    });
    const std::string text = errorText(ReturnCode);
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    record.returned(ReturnCode, text);
    showReply(record);
    keep(record);
}

void FormHandlers::showReply(CommandRecord &record)
{
    const ReplyData reply{RxMessage[0], RxMessage[1], RxMessage[2], RxMessage[3]};
    const std::string decimals = decimalList(reply);
    const std::string dword = hexadecimalWord(reply);
    const std::string real = packedDecimalText(reply, DecimalSeparator);
    const std::string characters = libraryTextToUtf8(replyCharacters(reply));
    m_window.setText(Control::Panel1, decimals);
    m_window.setText(Control::Panel2, dword);
    m_window.setText(Control::Panel3, real);
    m_window.setText(Control::Panel4, characters);
    m_window.setText(Control::Label9, statusRegisterText(StatusRegister));
    const std::string receiveText = errorText(RxStatus);
    m_window.setText(Control::Label11, resultLine(RxStatus, receiveText));
    if (!record.isKept())
        return;
    for (std::size_t cell = 0; cell < 4; ++cell)
        record.set(replyCell(cell), RxMessage[cell]);
    record.set(Column::StatusRegister, StatusRegister)
        .set(Column::ReceiveStatus, RxStatus)
        .set(Column::ReceiveStatusText, receiveText)
        .set(Column::ShownDecimals, decimals)
        .set(Column::ShownDWord, dword)
        .set(Column::ShownReal, real)
        .set(Column::ShownString, characters);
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
    const bool repeating = m_window.text(Control::Button7) == RepeatOn;
    keep(CommandRecord(m_record, repeating ? "Repeat off" : "Repeat on", Trigger::Click));
    m_window.setText(Control::Button7, repeating ? RepeatOff : RepeatOn);
    setEnabled({Control::Button1, Control::Button3, Control::Button4, Control::Button5,
                Control::Button6},
               repeating);
    setEnabled({Control::Button2}, false);
    m_window.setTimerRunning(!repeating);
}
