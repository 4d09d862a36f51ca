#include "RepeatTimer.h"

#include <mmsystem.h>

#include <chrono>

namespace {

constexpr UINT FineResolutionMs = 1;

// Windows counts a timer's time in whole milliseconds of its own clock, so a
// timer may fire up to about a tick before the due time by the finer
// steady clock. The beat stays anchored to the due times either way.
constexpr std::chrono::milliseconds EarlyFiring{2};

} // namespace

const RepeatTimer::Resolution RepeatTimer::SystemResolution{&timeBeginPeriod, &timeEndPeriod};

RepeatTimer::FineTimerResolution::FineTimerResolution(Resolution resolution)
    : m_resolution(resolution),
      m_granted(m_resolution.begin(FineResolutionMs) == TIMERR_NOERROR)
{
}

RepeatTimer::FineTimerResolution::~FineTimerResolution()
{
    if (m_granted)
        m_resolution.end(FineResolutionMs);
}

void RepeatTimer::start(HWND window)
{
    stop();
    m_window = window;
    m_fineResolution.emplace(m_resolution);
    const auto now = RepeatClock::Clock::now();
    m_clock.start(now);
    setForNextTick(now);
}

void RepeatTimer::stop()
{
    if (m_window)
        KillTimer(m_window, m_id);
    m_window = nullptr;
    m_fineResolution.reset();
}

bool RepeatTimer::takeDueTick()
{
    if (!running())
        return false;
    const auto now = RepeatClock::Clock::now();
    const bool due = m_clock.takeDueTick(now + EarlyFiring);
    setForNextTick(now);
    return due;
}

void RepeatTimer::setForNextTick(RepeatClock::Clock::time_point now)
{
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_clock.untilNextTick(now));
    SetTimer(m_window, m_id, static_cast<UINT>(wait.count()), nullptr);
}
