/*
 * Folds each exchange's failure texts into one group per text as the exchanges arrive, and turns
 * the groups into report lines on request. A text is looked up among the kept groups first; a new
 * one opens a group while there is room and otherwise falls into one shared remainder. Equal
 * exchange numbers must arrive together, since a group remembers just the last one it counted.
 */
#include "GroupedReasons.h"

#include "ReportTexts.h"

#include <algorithm>

void GroupedReasons::Group::add(uint64_t exchange)
{
    // An exchange that gives one text twice, or two of the rest, counts once.
    if (exchange == lastExchange)
        return;
    lastExchange = exchange;
    ++exchanges;
    if (firstExchanges.size() < ExchangeNumbers)
        firstExchanges.push_back(exchange);
}

void GroupedReasons::add(const Exchange &exchange)
{
    // Checked before the failures are read, so a retry whose exchange passes still drops the
    // earlier attempt's groups.
    if (exchange.attempt != m_attempt) {
        m_attempt = exchange.attempt;
        m_kept.clear();
        m_others = {};
    }
    for (const std::string &reason : exchange.failures) {
        const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                       [&](const Group &group) { return group.reason == reason; });
        if (kept != m_kept.end()) {
            kept->add(exchange.index);
        } else if (m_kept.size() < DistinctReasons || !exchange.finished()) {
            // Starts with lastExchange 0, which no exchange number equals, so the add below counts
            // this one.
            m_kept.push_back({reason, {}, 0, 0});
            m_kept.back().add(exchange.index);
        } else {
            m_others.add(exchange.index);
        }
    }
}

namespace {

// "exchange 8", "exchanges 8, 16, 24 (3)", and beyond the numbers kept
// "exchanges 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 5 more (15)".
std::string exchangesText(const std::vector<uint64_t> &first, uint64_t count)
{
    // Needs a group that has counted an exchange, or front() would read an empty vector.
    if (count == 1)
        return "exchange " + std::to_string(first.front());
    std::string text = "exchanges ";
    for (std::size_t i = 0; i < first.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(first[i]);
    if (count > first.size())
        text += " " + moreReasonsText(count - first.size());
    return text + " (" + std::to_string(count) + ")";
}

} // namespace

std::vector<std::string> GroupedReasons::lines() const
{
    std::vector<std::string> lines;
    for (const Group &group : m_kept)
        lines.push_back(group.reason + ": " + exchangesText(group.firstExchanges, group.exchanges));
    if (m_others.exchanges > 0)
        lines.push_back("other reasons: "
                        + exchangesText(m_others.firstExchanges, m_others.exchanges));
    return lines;
}
