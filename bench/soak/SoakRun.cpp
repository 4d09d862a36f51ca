/*
 * Runs the window's repeat in the event loop for a warm-up and then for the set length, and judges
 * how far resident memory grew in between. runSoak takes the baseline of memory and exchanges once
 * the warm-up has ended and hands it to printSample along the way and to printOutcome at the end.
 * The repeat must already be switched on, as nothing here starts it.
 */
#include "SoakRun.h"

#include "CaptionLabel.h"
#include "FigureReport.h"
#include "ProcessMeters.h"
#include "RepeatingWindow.h"
#include "Unit1.h"

#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Inclusive: growth of exactly 1024 KiB still passes. printOutcome spells the number out again in
// its goal text, so the two must change together.
constexpr std::int64_t GrowthGoalKiB = 1024;

std::string minutesText(std::chrono::milliseconds length)
{
    // The floating-point divisor keeps the fraction: 90'000 ms gives 1.5, where whole-number
    // division would give 1.
    return fixed(length.count() / 60'000.0, 1) + " min";
}

std::string kibText(std::int64_t kibibytes)
{
    return std::to_string(kibibytes) + " KiB";
}

std::string growthText(std::int64_t kibibytes)
{
    // Appended rather than prefixed: g++ 12 warns falsely (-Wrestrict) about
    // the inlined copy in operator+(const char *, std::string &&).
    std::string text = kibibytes >= 0 ? "+" : "";
    // A negative number brings its own minus sign: -12 gives "-12 KiB", while 0 gives "+0 KiB".
    return text.append(kibText(kibibytes));
}

void printSample(std::chrono::milliseconds elapsed, std::size_t exchanges, std::int64_t startKiB)
{
    const std::int64_t nowKiB = residentKiB();
    printFigure("after " + minutesText(elapsed),
                std::to_string(exchanges) + " exchanges, VmRSS " + kibText(nowKiB) + " ("
                    + growthText(nowKiB - startKiB) + ")");
}

bool printOutcome(const TForm1 &form, std::chrono::milliseconds length, std::size_t exchanges,
                  std::int64_t startKiB)
{
    const std::int64_t endKiB = residentKiB();
    const std::int64_t growth = endKiB - startKiB;
    printFigure("exchanges", std::to_string(exchanges));
    printFigure("exchanges per second", fixed(exchanges * 1000.0 / length.count(), 2));
    printFigure("resident memory at end", kibText(endKiB));
    printFigure("growth", growthText(growth), {"goal <= 1024 KiB", growth <= GrowthGoalKiB});
    printFigure("last result line", form.label(Control::Label15)->caption().toStdString());
    return growth <= GrowthGoalKiB;
}

} // namespace

bool runSoak(TForm1 &form, const SoakSettings &settings)
{
    std::size_t exchanges = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, form.Timer1, [&exchanges] { ++exchanges; });
    runEventLoopFor(settings.warmUp);

    const std::int64_t startKiB = residentKiB();
    // The counter also ran during the warm-up, so its value here is subtracted from later
    // readings.
    const std::size_t exchangesBefore = exchanges;
    printHeading("Soak over " + minutesText(settings.length) + ", after a warm-up of "
                 + fixed(settings.warmUp.count() / 1000.0, 0) + " s");
    printFigure("resident memory at start", kibText(startKiB));

    std::chrono::milliseconds elapsed{0};
    while (elapsed < settings.length) {
        // The last step is cut to what is left: 150 s sampled every 60 s runs as 60, 60 and 30.
        // The interval must be above zero, or elapsed would never advance.
        const auto step = std::min(settings.sampleEvery, settings.length - elapsed);
        runEventLoopFor(step);
        elapsed += step;
        // No sample is printed at the very end, where printOutcome reads the memory itself.
        if (elapsed < settings.length)
            printSample(elapsed, exchanges - exchangesBefore, startKiB);
    }
    return printOutcome(form, settings.length, exchanges - exchangesBefore, startKiB);
}
