#include "StopRequest.h"
#include "StopRequestNotice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Two buffers: the handlers read the one shown while setNotice fills the
// other and then shows it. A handler counts itself a reader of the buffer
// before it reads, and checks the buffer is still the one shown, so that
// setNotice never fills a buffer a handler on another thread is writing
// out; a handler on the run's own thread interrupts setNotice and so never
// meets it half done.
struct Text
{
    char text[StopRequest::NoticeCapacity];
    std::size_t size = 0;

    void fill(std::string_view from)
    {
        size = std::min(from.size(), StopRequest::NoticeCapacity);
        std::memcpy(text, from.data(), size);
    }
};

// What the first request writes, and each one after it.
struct Notice
{
    Text first;
    Text again;
};

Notice Notices[2];
std::atomic<int> Shown{0};
std::atomic<int> Readers[2]{};
std::atomic<bool> LineOpen{false};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may use the counts");

} // namespace

namespace StopRequest {

void setNotice(std::string_view text)
{
    setNotices(text, text);
}

void setNotices(std::string_view first, std::string_view again)
{
    const int filled = 1 - Shown.load();
    // A handler that took this buffer before it was last hidden writes
    // a few hundred bytes at most.
    while (Readers[filled].load() != 0) {
    }
    Notice &notice = Notices[filled];
    notice.first.fill(first);
    notice.again.fill(again);
    Shown.store(filled);
}

void setLineOpen(bool open)
{
    LineOpen.store(open);
}

void writeNotice(void (*write)(const char *text, std::size_t size))
{
    if (LineOpen.load())
        write("\n", 1);
    int shown = Shown.load();
    for (;;) {
        ++Readers[shown];
        const int now = Shown.load();
        if (now == shown)
            break;
        --Readers[shown];
        shown = now;
    }
    // The request this notice answers is counted already.
    const Text &text = requests() > 1 ? Notices[shown].again : Notices[shown].first;
    write(text.text, text.size);
    --Readers[shown];
}

} // namespace StopRequest
