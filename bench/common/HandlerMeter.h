#pragma once

// Processor time the window's thread spends from the moment a tick of
// Timer1 is delivered until the window's handler for it has returned: the
// tool's own work per exchange, without the event loop's wake-up around it.

#include <QObject>

#include <chrono>
#include <cstddef>

class TForm1;

class HandlerMeter : public QObject
{
public:
    // Must come after the window has connected its own handler, so that the
    // meter's closing reading runs after it.
    explicit HandlerMeter(TForm1 &form);

    void reset();
    std::size_t ticks() const { return m_ticks; }
    std::chrono::nanoseconds spent() const { return m_spent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::chrono::nanoseconds m_tickStart{0};
    std::chrono::nanoseconds m_spent{0};
    std::size_t m_ticks = 0;
};
