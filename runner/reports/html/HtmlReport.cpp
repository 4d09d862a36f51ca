/*
 * Gathers a run into one record per step and writes the page at its end. runStarted makes the
 * records, exchangeDone and stepDone find theirs by the step's number, which counts from 1, and
 * runDone renders them all. The sequence and the context are kept as pointers, so both must live
 * until runDone returns.
 */
#include "HtmlReport.h"

#include "HtmlPage.h"

void HtmlReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    m_context = &context;
    m_steps.clear();
    m_steps.resize(sequence.steps.size());
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step &step = sequence.steps[i];
        if (step.call == Call::Send && step.count > 1)
            m_steps[i].plots = std::make_unique<StepPlots>(i + 1, step);
    }
}

void HtmlReport::exchangeDone(const Step &, const Exchange &exchange)
{
    // Unsigned: a step of 0 would wrap round in the index below.
    if (exchange.step < 1 || exchange.step > m_steps.size())
        return;
    StepRecord &record = m_steps[exchange.step - 1];
    // A new attempt is drawn alone: its exchanges count from 1 again.
    if (record.plots && record.result && exchange.attempt > record.result->attempt
        && exchange.index == 1)
        record.plots = std::make_unique<StepPlots>(exchange.step, m_sequence->steps[exchange.step - 1]);
    if (const auto &plots = record.plots)
        plots->add(exchange);
    record.reasons.add(exchange);
    // The failure is dereferenced only for an unfinished call.
    if (exchange.call == Call::Version && !m_libraryVersion)
        m_libraryVersion = LibraryVersion{
            exchange.code,
            !exchange.finished()  ? *exchange.libraryFailure
            : exchange.code == 0 ? exchange.shownVersion
                                 : exchange.errorText,
            exchange.finished()};
}

void HtmlReport::stepDone(const StepResult &result)
{
    if (result.index < 1 || result.index > m_steps.size())
        return;
    StepRecord &record = m_steps[result.index - 1];
    // A result already here is an earlier attempt's: it is moved away before the new one replaces
    // it.
    if (record.result)
        record.earlierAttempts.push_back(std::move(*record.result));
    record.result = result;
}

void HtmlReport::runDone(const RunSummary &summary)
{
    m_file.write(htmlPage({*m_sequence, *m_context, summary, m_steps, m_libraryVersion,
                           std::chrono::system_clock::now()}));
}
