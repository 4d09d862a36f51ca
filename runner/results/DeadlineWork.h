#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <optional>
#include <thread>

// Work that may wait on a database that never answers (a server gone
// without closing its connection, which no ODBC timeout covers) is done on
// a thread of its own, and waited for only until a deadline.

using Deadline = std::chrono::steady_clock::time_point;

// Counts a worker left running past its deadline.
void markWorkLeftRunning();

// Whether a worker was left running: then the process must end without
// tearing down what that thread may still be inside (the driver manager,
// the driver), by ending at once once its outputs are flushed.
bool workLeftRunning();

// WORK's result when it is done by DEADLINE; none when it is not, and then
// it goes on alone, on what it owns: WORK must own everything it uses, and
// throw nothing.
template <typename Result>
std::optional<Result> doBefore(Deadline deadline, std::function<Result()> work)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    const auto shared = std::make_shared<Shared>();
    std::thread worker;
    try {
        worker = std::thread([shared, work] {
            Result result = work();
            const std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
            shared->done.notify_all();
        });
    } catch (const std::system_error &) {
        // No thread to be had: the work is done here, without a deadline,
        // rather than not at all.
        return work();
    }
    std::unique_lock lock(shared->mutex);
    if (shared->done.wait_until(lock, deadline, [&] { return shared->result.has_value(); })) {
        std::optional<Result> result = std::move(shared->result);
        lock.unlock();
        worker.join();
        return result;
    }
    lock.unlock();
    worker.detach();
    markWorkLeftRunning();
    return std::nullopt;
}
