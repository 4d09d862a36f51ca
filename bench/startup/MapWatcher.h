#pragma once

// Sees top-level windows mapped on the X server that DISPLAY names. With no
// window manager, a program's window is a child of the root window, and the
// server reports its map to every client that asked for the root's
// substructure events, at the moment the window can first be seen.

#include <chrono>
#include <optional>

struct xcb_connection_t;

class MapWatcher
{
public:
    using Clock = std::chrono::steady_clock;

    // Throws std::runtime_error when no X server answers.
    MapWatcher();
    ~MapWatcher();
    MapWatcher(const MapWatcher &) = delete;
    MapWatcher &operator=(const MapWatcher &) = delete;

    // Drops every event the server has sent so far, so that the next map
    // seen is of a window made after this call.
    void forgetEarlierEvents();

    // The time at which the server's report of a top-level window's map
    // arrived; none when the deadline passes first. Throws when the
    // connection breaks.
    std::optional<Clock::time_point> waitForMap(Clock::time_point deadline);

private:
    xcb_connection_t *m_connection = nullptr;
};
