/*
 * Listens on its own xcb connection for maps of the root window's children and notes the local
 * time at which one is read. The constructor subscribes to them; forgetEarlierEvents and
 * waitForMap then take events from the same queue, so a map dropped by the first is never returned
 * by the second.
 */
#include "MapWatcher.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// xcb allocates events with malloc, so they need free rather than delete.
struct FreeEvent
{
    void operator()(void *event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

bool isTopLevelMap(const xcb_generic_event_t &event)
{
    // The top bit only marks an event sent by another client, so it is masked off before the
    // comparison.
    if ((event.response_type & ~0x80) != XCB_MAP_NOTIFY)
        return false;
    // Menus and tool tips bypass the window manager; the program's window
    // does not.
    return !reinterpret_cast<const xcb_map_notify_event_t &>(event).override_redirect;
}

} // namespace

MapWatcher::MapWatcher()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        // A failed xcb_connect still returns an object to release, and the destructor does not run
        // when the constructor throws.
        xcb_disconnect(m_connection);
        throw std::runtime_error("no X server answers on DISPLAY");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int skipped = 0; skipped < screenNumber; ++skipped)
        xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    forgetEarlierEvents();
}

MapWatcher::~MapWatcher()
{
    xcb_disconnect(m_connection);
}

void MapWatcher::forgetEarlierEvents()
{
    // The reply comes after every event the server sent before it.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (Event event{xcb_poll_for_event(m_connection)}) {
    }
}

std::optional<MapWatcher::Clock::time_point> MapWatcher::waitForMap(Clock::time_point deadline)
{
    pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    for (;;) {
        // Emptied before each poll, because events xcb has already read from the socket would not
        // wake it.
        while (Event event{xcb_poll_for_event(m_connection)}) {
            if (isTopLevelMap(*event))
                return Clock::now();
        }
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("the X server closed the connection");
        // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as passed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}
