// "SetConfig" and "GetConfig": the line parameters of the open session, and
// the reading of typed number fields that the message exchange shares.

#include "FormHandlers.h"

#include "BlockingCall.h"
#include "CommandRecord.h"
#include "FormWindow.h"
#include "Morv2744.h"
#include "NumberField.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ErrorText.h"
#include "StoredLayout.h"

namespace {

constexpr std::string_view InputError = "Chybné zadání parametrů";

} // namespace

// Each field is stored as soon as it has been read, so the fields before a
// faulty one keep their new values; the faulty one stops the command with
// the input error and nothing else on the window changes. The record names
// the faulty field and its text, which the window cannot show.
bool FormHandlers::readFields(std::initializer_list<std::pair<Control, uint32_t *>> fields,
                              CommandRecord &record)
{
    for (const auto &[field, variable] : fields) {
        const std::string text = m_window.text(field);
        const auto value = readNumberField(text);
        if (!value) {
            m_window.setText(Control::Label15, InputError);
            keep(record.set(Column::InputErrorField, fieldCaption(field))
                     .set(Column::InputErrorText, text));
            return false;
        }
        *variable = *value;
    }
    return true;
}

void FormHandlers::Button3Click()
{
    CommandRecord record(m_record, "SetConfig", Trigger::Click);
    if (!readFields({{Control::Edit1, &Baud}, {Control::Edit2, &Timeout},
                     {Control::Edit3, &Retries}},
                    record))
        return;
    record.set(Column::Handle, DeviceHandle)
        .set(Column::Baud, Baud)
        .set(Column::Timeout, Timeout)
        .set(Column::Repetitions, Retries);
    ReturnCode = callBlocking(
        m_window, record, [] { return MORV2744_SetConfig(DeviceHandle, Baud, Timeout, Retries); });
    const std::string text = errorText(ReturnCode);
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    keep(record.returned(ReturnCode, text));
}

void FormHandlers::Button4Click()
{
    CommandRecord record(m_record, "GetConfig", Trigger::Click);
    record.set(Column::Handle, DeviceHandle);
    ReturnCode = callBlocking(m_window, record, [] {
        return MORV2744_GetConfig(DeviceHandle, &Baud, &Timeout, &Retries);
    });
    const std::string text = errorText(ReturnCode);
    m_window.setText(Control::Edit1, NumberText::unsignedDecimal(Baud));
    m_window.setText(Control::Edit2, NumberText::unsignedDecimal(Timeout));
    m_window.setText(Control::Edit3, NumberText::unsignedDecimal(Retries));
    m_window.setText(Control::Label15, resultLine(ReturnCode, text));
    keep(record.returned(ReturnCode, text)
             .set(Column::Baud, Baud)
             .set(Column::Timeout, Timeout)
             .set(Column::Repetitions, Retries));
}
