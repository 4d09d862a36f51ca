// "Version", "Init", "Done" and "Konec": querying the library and opening and
// closing its session.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "DisplayText.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ResultLine.h"

#include <QPushButton>

void TForm1::Button1Click()
{
    ReturnCode = MORV2744_Version(&LibraryVersion);
    const QString line = resultLine(ReturnCode);
    // The version comes in hundredths; shown whatever the code, as the
    // exact quotient rather than a binary approximation of it.
    Label13->setCaption(
        numberText(NumberText::fixedHundredths(LibraryVersion, 4, 2, DecimalSeparator)));
    Label15->setCaption(line);
}

void TForm1::Button2Click()
{
    ReturnCode = MORV2744_Init(&DeviceHandle);
    Label15->setCaption(resultLine(ReturnCode));
    if (ReturnCode != 0)
        return;
    SessionOpen = true;
    Button2->setEnabled(false);
    for (QPushButton *sessionButton : {Button3, Button4, Button5, Button6, Button7})
        sessionButton->setEnabled(true);
}

void TForm1::Button6Click()
{
    ReturnCode = MORV2744_Done(&DeviceHandle);
    const QString line = resultLine(ReturnCode);
    Label9->setCaption(QString());
    Label11->setCaption(QString());
    Label15->setCaption(line);
    // The library holds the session over whatever the code says.
    showClosedState();
}

void TForm1::Button8Click()
{
    if (SessionOpen)
        MORV2744_Done(&DeviceHandle);
    close();
}
