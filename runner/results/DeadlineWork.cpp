/*
 * Keeps one process-wide atomic flag that is set, never cleared.
 */
#include "DeadlineWork.h"

#include <atomic>

namespace {

std::atomic<bool> leftRunning{false};

} // namespace

void markWorkLeftRunning()
{
    leftRunning = true;
}

bool workLeftRunning()
{
    return leftRunning;
}
