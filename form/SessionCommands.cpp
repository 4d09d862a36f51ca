// "Version", "Init", "Done" and "Konec": querying the library and opening and
// closing its session.

#include "FormHandlers.h"

#include "BlockingCall.h"
#include "CommandRecord.h"
#include "FormWindow.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ErrorText.h"

void FormHandlers::Button1Click()
{
    CommandRecord record(m_record, "Version", Trigger::Click);
    ReturnCode =
        callBlocking(m_window, record, [] { return MORV2744_Version(&LibraryVersion); });
    const std::string text = errorText(ReturnCode);
    // The version comes in hundredths; shown whatever the code, as the
    // exact quotient rather than a binary approximation of it.
    const std::string version = NumberText::fixedHundredths(LibraryVersion, 4, 2, DecimalSeparator);
    m_window.setText(Control::Label13, version);
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    record.returned(ReturnCode, text)
        .set(Column::Version, LibraryVersion)
        .set(Column::ShownVersion, version);
    keep(record);
}

void FormHandlers::Button2Click()
{
    CommandRecord record(m_record, "Init", Trigger::Click);
    ReturnCode = callBlocking(m_window, record, [] { return MORV2744_Init(&DeviceHandle); });
    const std::string text = errorText(ReturnCode);
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    keep(record.returned(ReturnCode, text).set(Column::Handle, DeviceHandle));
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
    CommandRecord record(m_record, "Done", Trigger::Click);
    record.set(Column::Handle, DeviceHandle);
    ReturnCode = callBlocking(m_window, record, [] { return MORV2744_Done(&DeviceHandle); });
    const std::string text = errorText(ReturnCode);
    m_window.setText(Control::Label9, {});
    m_window.setText(Control::Label11, {});
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    keep(record.returned(ReturnCode, text));
    // The library holds the session over whatever the code says.
    showClosedState();
}

// The closing Done asks the library for no text: the window shows nothing
// more, and the record does not add a call the window does not make.
void FormHandlers::Button8Click()
{
    if (SessionOpen) {
        CommandRecord record(m_record, "Done", Trigger::Konec);
        record.set(Column::Handle, DeviceHandle);
        const uint32_t code =
            callBlocking(m_window, record, [] { return MORV2744_Done(&DeviceHandle); });
        keep(record.set(Column::Code, code));
    }
    m_window.close();
}
