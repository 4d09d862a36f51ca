/*
 * Counts failures by code in bounded memory: the first distinct codes get entries of their own,
 * and later ones share one entry, with a set telling new codes from repeated ones.
 */
#include "FailuresByCode.h"

#include <stdexcept>

void FailuresByCode::add(uint32_t code, const std::string &text)
{
    if (const auto kept = m_kept.find(code); kept != m_kept.end()) {
        ++kept->second.count;
        return;
    }
    if (m_kept.size() < KeptCodes) {
        m_kept.emplace(code, CodeFailures{text, 1});
        return;
    }
    ++m_others.count;
    if (m_otherCodes.contains(code))
        return;
    if (m_otherCodes.size() < CountedOtherCodes) {
        m_otherCodes.insert(code);
        m_others.codes = m_otherCodes.size();
    } else {
        // With the set full, a repeat of an uncounted code looks like a new one, so the number
        // stops here.
        m_others.atLeast = true;
    }
}

void FailuresByCode::keep(uint32_t code, CodeFailures failures)
{
    if (m_kept.size() >= KeptCodes && !m_kept.contains(code))
        throw std::invalid_argument("more than " + std::to_string(KeptCodes)
                                    + " codes are kept; the others are one entry");
    m_kept[code] = std::move(failures);
}

void FailuresByCode::setOthers(Others others)
{
    m_others = others;
}
