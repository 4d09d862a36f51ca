/*
 * Makes a row of each exchange, and of the closing Done when the summary has one, and appends it
 * to a record it only borrows; a failed append goes to the errors.
 */
#include "RecordReport.h"

#include "ExchangeRecord.h"
#include "TrafficRecord.h"

RecordReport::RecordReport(TrafficRecord &record, ReportErrors &errors)
    : m_record(record), m_errors(errors)
{
}

void RecordReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    append(exchangeRow(exchange, numberedStep(exchange.step, step)));
}

void RecordReport::runDone(const RunSummary &summary)
{
    if (summary.closingDone)
        append(exchangeRow(*summary.closingDone, "end"));
}

void RecordReport::append(const RecordRow &row)
{
    if (const auto failure = m_record.append(row))
        m_errors.failed(*failure);
}
