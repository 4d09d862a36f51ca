#include "ExchangeRecord.h"

#include "CallTime.h"
#include "LocalTimeText.h"
#include "ShownText.h"

RecordRow commandRow(std::chrono::system_clock::time_point startedAt, std::string_view command,
                     std::string_view trigger)
{
    RecordRow row;
    row.set(Column::Time, iso8601Text(localTime(startedAt)))
        .set(Column::Command, command)
        .set(Column::Trigger, trigger);
    return row;
}

RecordRow exchangeRow(const LibraryExchange &exchange, std::string_view trigger)
{
    RecordRow row = commandRow(exchange.startedAt, commandName(exchange.entry), trigger);
    // "Version" takes no handle.
    if (exchange.entry != LibraryCall::Version)
        row.set(Column::Handle, exchange.handle);
    row.set(Column::CallTime, callTimeText(exchange.callTime));
    // An unfinished call has no code: its text says what became of the library.
    if (!exchange.finished()) {
        row.set(Column::ErrorText, *exchange.libraryFailure);
    } else {
        row.set(Column::Code, exchange.code);
        if (exchange.codeTextAsked)
            row.set(Column::ErrorText, exchange.errorText);
    }
    switch (exchange.entry) {
    case LibraryCall::Version:
        if (exchange.finished())
            row.set(Column::Version, exchange.version)
                .set(Column::ShownVersion, exchange.shownVersion);
        break;
    case LibraryCall::SetConfig:
    case LibraryCall::GetConfig:
        // Passed by SetConfig; returned by GetConfig, so none when it is unfinished.
        if (exchange.entry == LibraryCall::SetConfig || exchange.finished())
            row.set(Column::Baud, exchange.parameters.baud)
                .set(Column::Timeout, exchange.parameters.timeout)
                .set(Column::Repetitions, exchange.parameters.repetitions);
        break;
    case LibraryCall::Send:
        for (std::size_t cell = 0; cell < exchange.sent.size(); ++cell)
            row.set(sentCell(cell), exchange.sent[cell]);
        // A send the library wrote no reply to has no values to record.
        if (!exchange.replyWritten)
            break;
        for (std::size_t cell = 0; cell < exchange.reply.size(); ++cell)
            row.set(replyCell(cell), exchange.reply[cell]);
        row.set(Column::StatusRegister, exchange.statusRegister)
            .set(Column::ReceiveStatus, exchange.rxStatus)
            .set(Column::ReceiveStatusText, exchange.rxStatusText)
            .set(Column::ShownDecimals, exchange.shown.decimals)
            .set(Column::ShownDWord, exchange.shown.dword)
            .set(Column::ShownReal, exchange.shown.real)
            .set(Column::ShownString, exchange.shown.characters);
        break;
    case LibraryCall::Init:
    case LibraryCall::Done: break;
    }
    return row;
}

// A typed text may hold a zero character too (pasted, say), which would end
// many a spreadsheet's import of the file.
RecordRow inputErrorRow(std::chrono::system_clock::time_point startedAt, std::string_view command,
                        std::string_view trigger, std::string_view fieldCaption,
                        std::string_view fieldText)
{
    RecordRow row = commandRow(startedAt, command, trigger);
    // Only the part before a zero character is recorded, so a text that begins with one is
    // recorded as empty.
    row.set(Column::InputErrorField, fieldCaption)
        .set(Column::InputErrorText, upToFirstZero(fieldText));
    return row;
}
