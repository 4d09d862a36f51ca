/*
 * Carries the single session from open through settings and exchanges to close. Each public method
 * holds the mutex until it returns, and the private helpers rely on that, since they use the
 * shared state without locking. The line time is computed here but not waited for.
 */
#include "DeviceLibrary.h"

#include "LineTiming.h"
#include "StandinCodes.h"

namespace standin {

uint32_t DeviceLibrary::open(uint32_t &handle)
{
    const std::scoped_lock lock(mutex_);
    if (session_)
        return SessionAlreadyOpen;
    // A new session starts with default line parameters and fresh devices, so neither settings nor
    // the walking status bit carry over.
    session_.emplace(Session{issueHandle(), LineParameters{}, SimulatedDevices{}});
    handle = session_->handle;
    return Success;
}

uint32_t DeviceLibrary::setLineParameters(uint32_t handle, const LineParameters &line)
{
    const std::scoped_lock lock(mutex_);
    Session *session = sessionWith(handle);
    if (!session)
        return SetConfigWrongHandle;
    // Checked before the assignment, so a refused set leaves all three old values in force.
    const uint32_t code = checkLineParameters(line);
    if (code == Success)
        session->line = line;
    return code;
}

uint32_t DeviceLibrary::getLineParameters(uint32_t handle, LineParameters &line)
{
    const std::scoped_lock lock(mutex_);
    const Session *session = sessionWith(handle);
    if (!session)
        return GetConfigWrongHandle;
    line = session->line;
    return Success;
}

std::optional<Exchange> DeviceLibrary::exchange(uint32_t handle, const Request &request)
{
    const std::scoped_lock lock(mutex_);
    Session *session = sessionWith(handle);
    if (!session)
        return std::nullopt;
    Exchange exchange{session->devices.answer(request), {}};
    // At the default parameters an answered exchange takes 220 bits at 9600 baud, rounded up to
    // 22917 microseconds, and a silent one 3 times 15 ms.
    exchange.lineTime = exchange.reply ? answeredExchangeTime(session->line)
                                       : unansweredExchangeTime(session->line);
    return exchange;
}

uint32_t DeviceLibrary::close(uint32_t &handle)
{
    const std::scoped_lock lock(mutex_);
    if (!sessionWith(handle))
        return DoneWrongHandle;
    session_.reset();
    handle = 0;
    return Success;
}

DeviceLibrary::Session *DeviceLibrary::sessionWith(uint32_t handle)
{
    return session_ && session_->handle == handle ? &*session_ : nullptr;
}

// Each session gets a new handle; 0 is never issued, so it is never valid.
uint32_t DeviceLibrary::issueHandle()
{
    // After 0xFFFFFFFF the counter wraps to 0, and the next call skips to 1.
    if (nextHandle_ == 0)
        ++nextHandle_;
    return nextHandle_++;
}

} // namespace standin
