/*
 * Times each tick by pairing an event filter, which sees the timer event first, with a slot on
 * timeout; Qt calls slots in the order they were connected.
 */
#include "HandlerMeter.h"

#include "Unit1.h"

#include <QEvent>
#include <QTimer>

#include <ctime>

namespace {

std::chrono::nanoseconds threadCpuTime()
{
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

} // namespace

HandlerMeter::HandlerMeter(TForm1 &form)
{
    form.Timer1->installEventFilter(this);
    connect(form.Timer1, &QTimer::timeout, this, [this] {
        m_spent += threadCpuTime() - m_tickStart;
        ++m_ticks;
    });
}

void HandlerMeter::reset()
{
    m_spent = std::chrono::nanoseconds(0);
    m_ticks = 0;
}

bool HandlerMeter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Timer)
        m_tickStart = threadCpuTime();
    // Returning true would swallow the event, and the timer would never emit timeout.
    return false;
}
