// "Version", "Init", "Done" and "Konec": querying the library and opening and
// closing its session.

#include "FormHandlers.h"

#include "FormWindow.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ResultLine.h"

void FormHandlers::Button1Click()
{
    ReturnCode = MORV2744_Version(&LibraryVersion);
    const std::string line = resultLine(ReturnCode);
    // The version comes in hundredths; shown whatever the code, as the
    // exact quotient rather than a binary approximation of it.
    m_window.setText(Control::Label13,
                     NumberText::fixedHundredths(LibraryVersion, 4, 2, DecimalSeparator));
    m_window.setText(Control::Label15, line);
}

void FormHandlers::Button2Click()
{
    ReturnCode = MORV2744_Init(&DeviceHandle);
    m_window.setText(Control::Label15, resultLine(ReturnCode));
    if (ReturnCode != 0)
        return;
    SessionOpen = true;
    setEnabled({Control::Button2}, false);
    setEnabled({Control::Button3, Control::Button4, Control::Button5, Control::Button6,
                Control::Button7},
               true);
}

void FormHandlers::Button6Click()
{
    ReturnCode = MORV2744_Done(&DeviceHandle);
    const std::string line = resultLine(ReturnCode);
    m_window.setText(Control::Label9, {});
    m_window.setText(Control::Label11, {});
    m_window.setText(Control::Label15, line);
    // The library holds the session over whatever the code says.
    showClosedState();
}

void FormHandlers::Button8Click()
{
    if (SessionOpen)
        MORV2744_Done(&DeviceHandle);
    m_window.close();
}
