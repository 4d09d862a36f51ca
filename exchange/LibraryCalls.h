#pragma once

#include "DeviceLibrary.h"
#include "LibraryExchange.h"
#include "ProgramState.h"
#include "SingleByteCodePage.h"

#include <string>
#include <string_view>

// Told when a library call starts and when it has returned, however it
// ended: a call may block the one thread for as long as the device takes to
// answer (up to the timeout times one more than the repetitions).
class CallWatcher
{
public:
    virtual ~CallWatcher() = default;
    virtual void callStarting(LibraryCall call) = 0;
    virtual void callEnded() = 0;
};

// Every call a front end makes of the device library, each the same for the
// window and the runner: the arguments come from the state and the results
// go back into it, as the library is lent its variables; the call alone is
// timed; the library's texts are asked into the state's CodeText and decoded
// and cut at their first zero character; a reply is rendered. The calls go
// to LIBRARY, which outlives them. When the library fails (LibraryFailure)
// in the call or in a text asked after it, the exchange is left unfinished
// (leaveUnfinished) and the state as that call left it; no later call can
// be made of that library.
class LibraryCalls
{
public:
    LibraryCalls(ProgramState &state, DeviceLibrary &library)
        : m_state(state), m_library(library)
    {
    }

    // The separator real numbers are rendered with; "." until set.
    void setDecimalSeparator(std::string_view separator) { m_separator = separator; }
    const std::string &decimalSeparator() const { return m_separator; }
    // Null watches nothing.
    void setWatcher(CallWatcher *watcher) { m_watcher = watcher; }
    // The code page the library's texts and a reply's characters are
    // decoded by; null, until set, is the system's (libraryTextToUtf8).
    void setTextCodePage(const SingleByteCodePage *page) { m_codePage = page; }

    LibraryExchange version();
    // A session already open stays known when a second Init fails: the
    // second one is given a handle of its own, taken only when it opens.
    LibraryExchange init();
    // Passes Baud, Timeout and Retries as they are in the state.
    LibraryExchange setConfig();
    LibraryExchange getConfig();
    // Passes cells 0 to 7 of TxMessage as they are in the state.
    LibraryExchange send();
    // The session is over whatever the code says.
    LibraryExchange done();
    // The Done that ends an open session on the way out: its code is not
    // kept as the last return code and no text is asked for it.
    LibraryExchange closingDone();

private:
    // The exchange STEPS make, calling the library and asking for its texts:
    // unfinished when the library fails during any of them.
    template<typename Steps>
    LibraryExchange exchange(LibraryCall entry, Steps steps);
    // The call of the exchange's entry point, timed and watched.
    template<typename Call>
    void call(LibraryExchange &exchange, Call call);
    std::string libraryText(uint32_t code);
    // BYTES as UTF-8, up to their first zero character.
    std::string decoded(std::string_view bytes) const;

    ProgramState &m_state;
    DeviceLibrary &m_library;
    std::string m_separator = ".";
    CallWatcher *m_watcher = nullptr;
    const SingleByteCodePage *m_codePage = nullptr;
};
