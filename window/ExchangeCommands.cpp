// "Send", its repeat every 100 ms, and the switch between them.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "DisplayText.h"
#include "Morv2744.h"
#include "ProgramState.h"
#include "ReplyRenderings.h"
#include "ResultLine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString RepeatOff = QStringLiteral("Opakuj Send");
const QString RepeatOn = QStringLiteral("Stop Send");

} // namespace

// One exchange, for a click and a tick alike. The reply is shown whatever
// the send's code: after a failure the panels show what the buffers hold.
void TForm1::exchange()
{
    if (!readFields({{Edit4, &TxMessage[0]}, {Edit5, &TxMessage[1]}, {Edit6, &TxMessage[2]},
                     {Edit7, &TxMessage[3]}, {Edit8, &TxMessage[4]}, {Edit9, &TxMessage[5]},
                     {Edit10, &TxMessage[6]}, {Edit11, &TxMessage[7]}}))
        return;
    ReturnCode = MORV2744_Send(DeviceHandle, TxMessage.data(), RxMessage.data(), &StatusRegister,
                               &RxStatus);
    Label15->setCaption(resultLine(ReturnCode));
    const ReplyData reply{RxMessage[0], RxMessage[1], RxMessage[2], RxMessage[3]};
    Panel1->setCaption(numberText(decimalList(reply)));
    Panel2->setCaption(numberText(hexadecimalWord(reply)));
    Panel3->setCaption(numberText(packedDecimalText(reply, DecimalSeparator)));
    Panel4->setCaption(libraryText(replyCharacters(reply)));
    Label9->setCaption(numberText(statusRegisterText(StatusRegister)));
    Label11->setCaption(resultLine(RxStatus));
}

void TForm1::Button5Click()
{
    exchange();
}

void TForm1::Timer1Timer()
{
    exchange();
}

void TForm1::Button7Click()
{
    const bool repeating = Button7->text() == RepeatOn;
    Button7->setText(repeating ? RepeatOff : RepeatOn);
    for (QPushButton *other : {Button1, Button3, Button4, Button5, Button6})
        other->setEnabled(repeating);
    Button2->setEnabled(false);
    if (repeating)
        Timer1->stop();
    else
        Timer1->start();
}
