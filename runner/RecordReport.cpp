/*
 * Writes a run's traffic as rows of a record: one for each exchange as it is done, and one more at
 * the run's end if the summary holds a closing Done. Both kinds start from the same time, command
 * and trigger columns, then add what their call gave. A row that cannot be appended is passed to
 * the shared ReportErrors, and the caller is not told. The record and the errors are held by
 * reference, so both must outlive this object.
 */
#include "RecordReport.h"

#include "CallTime.h"
#include "LocalTimeText.h"
#include "RecordRow.h"
#include "TrafficRecord.h"

namespace {

// The window's name for each command.
std::string_view commandName(Call call)
{
    switch (call) {
    case Call::Version: return "Version";
    case Call::Init: return "Init";
    case Call::SetConfig: return "SetConfig";
    case Call::GetConfig: return "GetConfig";
    case Call::Send: return "Send";
    case Call::Done: return "Done";
    case Call::Wait: break;
    }
    // Reached by Wait, which has no command name: its row would carry an empty one.
    return {};
}

RecordRow startedRow(std::chrono::system_clock::time_point startedAt, std::string_view command,
                     std::string_view trigger)
{
    RecordRow row;
    row.set(Column::Time, iso8601Text(localTime(startedAt)))
        .set(Column::Command, command)
        .set(Column::Trigger, trigger);
    return row;
}

} // namespace

RecordReport::RecordReport(TrafficRecord &record, ReportErrors &errors)
    : m_record(record), m_errors(errors)
{
}

void RecordReport::exchangeDone(const Step &, const Exchange &exchange)
{
    RecordRow row = startedRow(exchange.startedAt, commandName(exchange.call),
                               "step " + std::to_string(exchange.step));
    // "Version" takes no handle.
    if (exchange.call != Call::Version)
        row.set(Column::Handle, exchange.handle);
    // Set whatever the call returned, so a failed call has its code and text in the row too.
    row.set(Column::Code, exchange.code)
        .set(Column::ErrorText, exchange.errorText)
        .set(Column::CallTime, callTimeText(exchange.callTime));
    // Init and Done add nothing to the columns set so far; those a call does not fill stay unset.
    switch (exchange.call) {
    case Call::Version:
        row.set(Column::Version, exchange.version)
            .set(Column::ShownVersion, exchange.shownVersion);
        break;
    case Call::SetConfig:
    case Call::GetConfig:
        row.set(Column::Baud, exchange.parameters.baud)
            .set(Column::Timeout, exchange.parameters.timeout)
            .set(Column::Repetitions, exchange.parameters.repetitions);
        break;
    case Call::Send:
        // Sent and reply cells are walked separately, each to its own size, so a reply shorter
        // than what was sent fills only its own columns.
        for (std::size_t cell = 0; cell < exchange.sent.size(); ++cell)
            row.set(sentCell(cell), exchange.sent[cell]);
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
    default: break;
    }
    append(row);
}

void RecordReport::runDone(const RunSummary &summary)
{
    // Without a closing Done there is nothing to add, and the record ends with the last exchange.
    if (!summary.closingDone)
        return;
    const ClosingDone &done = *summary.closingDone;
    // The trigger "end" tells this Done from one that a step made, whose trigger reads like "step
    // 3".
    RecordRow row = startedRow(done.startedAt, "Done", "end");
    row.set(Column::Handle, done.handle)
        .set(Column::Code, done.code)
        .set(Column::CallTime, callTimeText(done.callTime));
    append(row);
}

void RecordReport::append(const RecordRow &row)
{
    // A failure is reported for this row only; later rows are still tried.
    if (const auto failure = m_record.append(row))
        m_errors.failed(*failure);
}
