// "SetConfig" and "GetConfig": the line parameters of the open session, and
// the reading of typed number fields that the message exchange shares.

#include "FormHandlers.h"

#include "FormWindow.h"
#include "Morv2744.h"
#include "NumberField.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ResultLine.h"

namespace {

constexpr std::string_view InputError = "Chybné zadání parametrů";

} // namespace

// Each field is stored as soon as it has been read, so the fields before a
// faulty one keep their new values; the faulty one stops the command with
// the input error and nothing else on the window changes.
bool FormHandlers::readFields(std::initializer_list<std::pair<Control, uint32_t *>> fields)
{
    for (const auto &[field, variable] : fields) {
        const auto value = readNumberField(std::string_view(m_window.text(field)));
        if (!value) {
            m_window.setText(Control::Label15, InputError);
            return false;
        }
        *variable = *value;
    }
    return true;
}

void FormHandlers::Button3Click()
{
    if (!readFields({{Control::Edit1, &Baud}, {Control::Edit2, &Timeout},
                     {Control::Edit3, &Retries}}))
        return;
    ReturnCode = MORV2744_SetConfig(DeviceHandle, Baud, Timeout, Retries);
    m_window.setText(Control::Label15, resultLine(ReturnCode));
}

void FormHandlers::Button4Click()
{
    ReturnCode = MORV2744_GetConfig(DeviceHandle, &Baud, &Timeout, &Retries);
    const std::string line = resultLine(ReturnCode);
    m_window.setText(Control::Edit1, NumberText::unsignedDecimal(Baud));
    m_window.setText(Control::Edit2, NumberText::unsignedDecimal(Timeout));
    m_window.setText(Control::Edit3, NumberText::unsignedDecimal(Retries));
    m_window.setText(Control::Label15, line);
}
