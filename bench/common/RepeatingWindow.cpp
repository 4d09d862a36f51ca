/*
 * Drives the window through its own buttons and checks its state after each click, throwing with
 * the window's label text when the state is not the expected one.
 */
#include "RepeatingWindow.h"

#include "CaptionLabel.h"
#include "Unit1.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace {

std::runtime_error windowFailure(const TForm1 &form, const std::string &what)
{
    return std::runtime_error(what + "; the window shows: " + form.label(Control::Label15)->caption().toStdString());
}

} // namespace

void useOffscreenDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void openSession(TForm1 &form)
{
    form.show();
    form.button(Control::Button2)->click();
    // click() runs the connected slots before it returns, so the result can be checked at once.
    if (!form.form().state().SessionOpen)
        throw windowFailure(form, "no session opened");
}

std::chrono::steady_clock::time_point switchRepeatOn(TForm1 &form)
{
    // Taken before the click, so the timer cannot have started earlier than this moment.
    const auto switchedOn = std::chrono::steady_clock::now();
    form.button(Control::Button7)->click();
    if (!form.Timer1->isActive())
        throw windowFailure(form, "the window does not repeat");
    return switchedOn;
}

void switchRepeatOff(TForm1 &form)
{
    // The same button starts and stops the repeat, so this must be called only while it is on.
    form.button(Control::Button7)->click();
    if (form.Timer1->isActive())
        throw windowFailure(form, "the window goes on repeating");
}

void runEventLoopFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
