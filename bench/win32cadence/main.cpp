// The Win32 window's repeat, measured as the Qt window's is: the window is
// shown, a session opened on the timed library and the repeat switched on;
// after a second's warm-up the sends are timed for the run's length, with
// the library answering at once.
//
// Usage: morv2744-bench-win32-cadence [--seconds N]   (default 60)

#include "BeatReport.h"
#include "FigureReport.h"
#include "TimedLibrary.h"
#include "Unit1.h"
#include "Win32Repeat.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr auto WarmUp = std::chrono::seconds(1);

std::chrono::milliseconds runLength(int argc, char *argv[])
{
    double seconds = 60;
    if (argc == 3 && std::string_view(argv[1]) == "--seconds")
        seconds = std::strtod(argv[2], nullptr);
    else if (argc != 1)
        seconds = 0;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

double msPer(std::chrono::nanoseconds spent, std::size_t count)
{
    return count == 0 ? 0
                      : std::chrono::duration<double, std::milli>(spent).count()
                            / static_cast<double>(count);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::chrono::milliseconds length = runLength(argc, argv);
    if (length.count() <= 0) {
        std::fputs("usage: morv2744-bench-win32-cadence [--seconds N]\n", stderr);
        return 2;
    }
    TForm1 form(GetModuleHandleW(nullptr));
    form.show(SW_SHOWNOACTIVATE);
    click(form, "Button2");
    if (shownText(form, "Label15").rfind("0 - ", 0) != 0) {
        std::fprintf(stderr, "no session opened: %s\n", shownText(form, "Label15").c_str());
        return 1;
    }
    TimedLibrary::setSendDuration(std::chrono::microseconds(0));
    const auto repeatSwitchedOn = TimedLibrary::Clock::now();
    click(form, "Button7");
    runMessagesFor(WarmUp);
    TimedLibrary::takeSendSpans();

    const auto cpuBefore = threadCpuTime();
    runMessagesFor(length);
    const auto spans = TimedLibrary::takeSendSpans();
    const double cpuPerExchange = msPer(threadCpuTime() - cpuBefore, spans.size());
    click(form, "Button7");

    printHeading("Win32 window, send returning at once, over " + lengthText(length));
    printFigure("exchanges", std::to_string(spans.size()));
    printBeat(spans, repeatSwitchedOn);
    printFigure("window thread CPU per exchange, ms", fixed(cpuPerExchange, 3));
    return 0;
}
