#pragma once

#include "RepeatClock.h"

#include <windows.h>

#include <optional>

// Timer1 on a Windows timer. A Windows timer rounds its interval up to the
// system's tick, 15.6 ms unless a program asks for a finer one, so the timer
// is set afresh for the time left until the next tick of the RepeatClock,
// and the finer tick is asked for while the repeat runs.
class RepeatTimer
{
public:
    // How the finer tick is asked for and given back: winmm's own calls, or
    // a test's that note them.
    struct Resolution
    {
        UINT(WINAPI *begin)(UINT milliseconds);
        UINT(WINAPI *end)(UINT milliseconds);
    };
    static const Resolution SystemResolution;

    explicit RepeatTimer(UINT_PTR id, Resolution resolution = SystemResolution)
        : m_id(id), m_resolution(resolution)
    {
    }
    ~RepeatTimer() { stop(); }
    RepeatTimer(const RepeatTimer &) = delete;
    RepeatTimer &operator=(const RepeatTimer &) = delete;

    void start(HWND window);
    void stop();
    bool running() const { return m_window != nullptr; }
    UINT_PTR id() const { return m_id; }

    // At each WM_TIMER of this timer: whether a tick of the repeat is due.
    // The timer is set for the next tick before the tick runs, so that one
    // falling due during a long send is ready the moment the send returns.
    // None is due once the timer is stopped: KillTimer leaves a WM_TIMER
    // already posted in the queue, which must not set the timer again.
    bool takeDueTick();

private:
    // The system's timer tick of 1 ms, held while the repeat runs.
    class FineTimerResolution
    {
    public:
        explicit FineTimerResolution(Resolution resolution);
        ~FineTimerResolution();
        FineTimerResolution(const FineTimerResolution &) = delete;
        FineTimerResolution &operator=(const FineTimerResolution &) = delete;

    private:
        Resolution m_resolution;
        bool m_granted;
    };

    void setForNextTick(RepeatClock::Clock::time_point now);

    UINT_PTR m_id;
    Resolution m_resolution;
    HWND m_window = nullptr;
    RepeatClock m_clock;
    std::optional<FineTimerResolution> m_fineResolution;
};
