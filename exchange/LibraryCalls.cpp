#include "LibraryCalls.h"

#include "CallTime.h"
#include "CellsToText.h"
#include "LibraryText.h"
#include "NumberText.h"
#include "ShownText.h"

#include <algorithm>

namespace {

// Tells the watcher that the call has ended however it ends, thrown out of
// by a failing library included.
class WatchedCall
{
public:
    WatchedCall(CallWatcher *watcher, LibraryCall entry) : m_watcher(watcher)
    {
        if (m_watcher)
            m_watcher->callStarting(entry);
    }
    ~WatchedCall()
    {
        if (m_watcher)
            m_watcher->callEnded();
    }
    WatchedCall(const WatchedCall &) = delete;
    WatchedCall &operator=(const WatchedCall &) = delete;

private:
    CallWatcher *m_watcher;
};

// Writes the call's time however the call ends, thrown out of included, so
// that an unfinished exchange says how long the library ran before it failed.
class TimedCall
{
public:
    explicit TimedCall(std::chrono::nanoseconds &time) : m_time(time) {}
    ~TimedCall() { m_time = m_timer.elapsed(); }
    TimedCall(const TimedCall &) = delete;
    TimedCall &operator=(const TimedCall &) = delete;

private:
    std::chrono::nanoseconds &m_time;
    const CallTimer m_timer;
};

} // namespace

template<typename Steps>
LibraryExchange LibraryCalls::exchange(LibraryCall entry, Steps steps)
{
    LibraryExchange exchange;
    exchange.entry = entry;
    exchange.handle = m_state.DeviceHandle;
    exchange.startedAt = std::chrono::system_clock::now();
    try {
        steps(exchange);
    } catch (const LibraryFailure &failure) {
        leaveUnfinished(exchange, failure.what());
    }
    return exchange;
}

template<typename Call>
void LibraryCalls::call(LibraryExchange &exchange, Call call)
{
    const WatchedCall watched(m_watcher, exchange.entry);
    const TimedCall timed(exchange.callTime);
    exchange.code = call();
}

// A text cell of 256 holds a zero character, which ends the text where the
// window shows it; every copy of a library text ends there too, so that no
// report holds more than the window shows, nor a zero byte.
std::string LibraryCalls::libraryText(uint32_t code)
{
    m_library.error(code, m_state.CodeText);
    return decoded(CellsToText(m_state.CodeText));
}

std::string LibraryCalls::decoded(std::string_view bytes) const
{
    const std::string utf8
        = m_codePage ? singleByteToUtf8(*m_codePage, bytes) : libraryTextToUtf8(bytes);
    return std::string(upToFirstZero(utf8));
}

LibraryExchange LibraryCalls::version()
{
    return exchange(LibraryCall::Version, [this](LibraryExchange &exchange) {
        call(exchange, [this] { return m_library.version(m_state.LibraryVersion); });
        m_state.ReturnCode = exchange.code;
        exchange.errorText = libraryText(exchange.code);
        exchange.version = m_state.LibraryVersion;
        // The version comes in hundredths; shown whatever the code, as the
        // exact quotient rather than a binary approximation of it.
        exchange.shownVersion =
            NumberText::fixedHundredths(m_state.LibraryVersion, 4, 2, m_separator);
    });
}

LibraryExchange LibraryCalls::init()
{
    return exchange(LibraryCall::Init, [this](LibraryExchange &exchange) {
        uint32_t secondHandle = m_state.DeviceHandle;
        uint32_t &handle = m_state.SessionOpen ? secondHandle : m_state.DeviceHandle;
        call(exchange, [this, &handle] { return m_library.init(handle); });
        m_state.ReturnCode = exchange.code;
        exchange.handle = handle;
        if (exchange.code == 0) {
            m_state.DeviceHandle = handle;
            m_state.SessionOpen = true;
        }
        exchange.errorText = libraryText(exchange.code);
    });
}

LibraryExchange LibraryCalls::setConfig()
{
    return exchange(LibraryCall::SetConfig, [this](LibraryExchange &exchange) {
        exchange.parameters = {m_state.Baud, m_state.Timeout, m_state.Retries};
        call(exchange, [this] {
            return m_library.setConfig(m_state.DeviceHandle, m_state.Baud, m_state.Timeout,
                                      m_state.Retries);
        });
        m_state.ReturnCode = exchange.code;
        exchange.errorText = libraryText(exchange.code);
    });
}

LibraryExchange LibraryCalls::getConfig()
{
    return exchange(LibraryCall::GetConfig, [this](LibraryExchange &exchange) {
        call(exchange, [this] {
            return m_library.getConfig(m_state.DeviceHandle, m_state.Baud, m_state.Timeout,
                                      m_state.Retries);
        });
        m_state.ReturnCode = exchange.code;
        exchange.errorText = libraryText(exchange.code);
        // Whatever the code: after a failed call, what the variables then hold.
        exchange.parameters = {m_state.Baud, m_state.Timeout, m_state.Retries};
    });
}

// The reply is rendered whatever the send's code: after a failure, what
// the buffers then hold.
LibraryExchange LibraryCalls::send()
{
    return exchange(LibraryCall::Send, [this](LibraryExchange &exchange) {
        std::copy_n(m_state.TxMessage.begin(), exchange.sent.size(), exchange.sent.begin());
        call(exchange, [this] {
            return m_library.send(m_state.DeviceHandle, m_state.TxMessage, m_state.RxMessage,
                                 m_state.StatusRegister, m_state.RxStatus);
        });
        m_state.ReturnCode = exchange.code;
        exchange.errorText = libraryText(exchange.code);
        const TCellBuffer &rx = m_state.RxMessage;
        exchange.reply = {rx[0], rx[1], rx[2], rx[3]};
        exchange.statusRegister = m_state.StatusRegister;
        exchange.rxStatus = m_state.RxStatus;
        exchange.shown = {
            decimalList(exchange.reply), hexadecimalWord(exchange.reply),
            packedDecimalText(exchange.reply, m_separator),
            decoded(replyCharacters(exchange.reply)),
            statusRegisterText(exchange.statusRegister)};
        exchange.rxStatusText = libraryText(exchange.rxStatus);
    });
}

LibraryExchange LibraryCalls::done()
{
    return exchange(LibraryCall::Done, [this](LibraryExchange &exchange) {
        call(exchange, [this] { return m_library.done(m_state.DeviceHandle); });
        m_state.ReturnCode = exchange.code;
        m_state.SessionOpen = false;
        exchange.errorText = libraryText(exchange.code);
    });
}

LibraryExchange LibraryCalls::closingDone()
{
    return exchange(LibraryCall::Done, [this](LibraryExchange &exchange) {
        exchange.codeTextAsked = false;
        call(exchange, [this] { return m_library.done(m_state.DeviceHandle); });
        m_state.SessionOpen = false;
    });
}
