// "SetConfig" and "GetConfig": the line parameters of the open session, and
// the reading of typed number fields that the message exchange shares.

#include "FormHandlers.h"

#include "ExchangeRecord.h"
#include "FormWindow.h"
#include "NumberField.h"
#include "NumberText.h"
#include "StoredLayout.h"

namespace {

constexpr std::string_view InputError = "Chybné zadání parametrů";

} // namespace

// Each field is stored as soon as it has been read, so the fields before a
// faulty one keep their new values; the faulty one stops the command with
// the input error and nothing else on the window changes. The record names
// the faulty field and its text, which the window cannot show.
bool FormHandlers::readFields(std::initializer_list<std::pair<Control, uint32_t *>> fields,
                              std::string_view command, Trigger trigger)
{
    const auto startedAt = std::chrono::system_clock::now();
    for (const auto &[field, variable] : fields) {
        const std::string text = m_window.text(field);
        const auto value = readNumberField(text);
        if (!value) {
            m_window.setText(Control::Label15, InputError);
            if (recording())
                keep(inputErrorRow(startedAt, command, triggerName(trigger), fieldCaption(field),
                                   text));
            return false;
        }
        *variable = *value;
    }
    return true;
}

void FormHandlers::Button3Click()
{
    if (!readFields({{Control::Edit1, &m_state.Baud}, {Control::Edit2, &m_state.Timeout},
                     {Control::Edit3, &m_state.Retries}},
                    commandName(LibraryCall::SetConfig), Trigger::Click))
        return;
    const LibraryExchange setConfig = m_library.setConfig();
    showResultLine(setConfig);
    keep(setConfig, Trigger::Click);
}

void FormHandlers::Button4Click()
{
    const LibraryExchange getConfig = m_library.getConfig();
    m_window.setText(Control::Edit1, NumberText::unsignedDecimal(getConfig.parameters.baud));
    m_window.setText(Control::Edit2, NumberText::unsignedDecimal(getConfig.parameters.timeout));
    m_window.setText(Control::Edit3,
                     NumberText::unsignedDecimal(getConfig.parameters.repetitions));
    showResultLine(getConfig);
    keep(getConfig, Trigger::Click);
}
