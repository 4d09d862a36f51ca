#pragma once

#include "CallTime.h"
#include "CommandRecord.h"
#include "FormWindow.h"

#include <cstdint>

// Runs one library call, which may block the one thread for as long as the
// device takes to answer (up to the timeout times one more than the
// repetitions), with the window's busy cursor shown for just that long, so
// that a window that answers nothing says why; the cursor is restored
// however the call ends. The call's time goes into the command's record.
template<typename Call>
uint32_t callBlocking(FormWindow &window, CommandRecord &record, Call call)
{
    struct BusyWhileCalling
    {
        explicit BusyWhileCalling(FormWindow &shown) : window(shown) { window.setBusy(true); }
        ~BusyWhileCalling() { window.setBusy(false); }
        BusyWhileCalling(const BusyWhileCalling &) = delete;
        BusyWhileCalling &operator=(const BusyWhileCalling &) = delete;
        FormWindow &window;
    } busy(window);
    const CallTimer timer;
    const uint32_t code = call();
    record.callTook(timer.elapsed());
    return code;
}
