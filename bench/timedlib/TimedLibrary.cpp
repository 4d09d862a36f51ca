#include "TimedLibrary.h"

#include <utility>

namespace TimedLibrary {
namespace {

// Room for several minutes of sends, so that noting one never allocates
// while the clock runs.
constexpr std::size_t ReservedSpans = 1 << 14;

std::chrono::microseconds g_sendDuration{0};
bool g_notingSends = true;

std::vector<SendSpan> &spans()
{
    static std::vector<SendSpan> recorded = [] {
        std::vector<SendSpan> empty;
        empty.reserve(ReservedSpans);
        return empty;
    }();
    return recorded;
}

} // namespace

void setSendDuration(std::chrono::microseconds duration)
{
    g_sendDuration = duration;
}

std::chrono::microseconds sendDuration()
{
    return g_sendDuration;
}

void recordSend(const SendSpan &span)
{
    if (g_notingSends)
        spans().push_back(span);
}

void setNotingSends(bool noting)
{
    g_notingSends = noting;
}

std::vector<SendSpan> takeSendSpans()
{
    std::vector<SendSpan> taken = std::move(spans());
    spans().clear();
    spans().reserve(ReservedSpans);
    return taken;
}

} // namespace TimedLibrary
