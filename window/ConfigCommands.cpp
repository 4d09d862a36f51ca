// "SetConfig" and "GetConfig": the line parameters of the open session, and
// the reading of typed number fields that the message exchange shares.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "DisplayText.h"
#include "Morv2744.h"
#include "NumberField.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ResultLine.h"

#include <QLineEdit>

namespace {

const QString InputError = QStringLiteral("Chybné zadání parametrů");

QString unsignedText(uint32_t value)
{
    return numberText(NumberText::unsignedDecimal(value));
}

} // namespace

// Each field is stored as soon as it has been read, so the fields before a
// faulty one keep their new values; the faulty one stops the command with
// the input error and nothing else on the window changes.
bool TForm1::readFields(std::initializer_list<std::pair<QLineEdit *, uint32_t *>> fields)
{
    for (const auto &[field, variable] : fields) {
        const QString text = field->text();
        const auto value = readNumberField(
            std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                static_cast<std::size_t>(text.size())));
        if (!value) {
            Label15->setCaption(InputError);
            return false;
        }
        *variable = *value;
    }
    return true;
}

void TForm1::Button3Click()
{
    if (!readFields({{Edit1, &Baud}, {Edit2, &Timeout}, {Edit3, &Retries}}))
        return;
    ReturnCode = MORV2744_SetConfig(DeviceHandle, Baud, Timeout, Retries);
    Label15->setCaption(resultLine(ReturnCode));
}

void TForm1::Button4Click()
{
    ReturnCode = MORV2744_GetConfig(DeviceHandle, &Baud, &Timeout, &Retries);
    const QString line = resultLine(ReturnCode);
    Edit1->setText(unsignedText(Baud));
    Edit2->setText(unsignedText(Timeout));
    Edit3->setText(unsignedText(Retries));
    Label15->setCaption(line);
}
