#include "CommandLine.h"
#include "ProgramIcon.h"
#include "StartRecord.h"
#include "TrafficRecord.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

// The exit code when the command line ends the program before any window.
std::optional<int> answerBeforeTheWindow(const CommandLineRequest &request)
{
    switch (request.action) {
    case CommandLineRequest::Action::Print:
        std::fputs(request.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLineRequest::Action::Refuse:
        std::fputs(request.text.toLocal8Bit().constData(), stderr);
        return UsageExitCode;
    case CommandLineRequest::Action::StartWindow:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("morv2744-test"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORV2744_VERSION));
    // Wayland shells match the window to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORV2744_APPLICATION_ID));

    // --help and --version answer without a display, so they work over a
    // remote shell too. Anything else is read again once QApplication has
    // taken Qt's own options (-platform, -style, ...) out of the arguments.
    {
        const QCoreApplication console(argc, argv);
        const CommandLineRequest request = readCommandLine(console.arguments());
        if (request.action == CommandLineRequest::Action::Print)
            return *answerBeforeTheWindow(request);
    }

    QApplication application(argc, argv);
    application.setWindowIcon(programIcon());
    const CommandLineRequest request = readCommandLine(application.arguments());
    if (const std::optional<int> exitCode = answerBeforeTheWindow(request))
        return *exitCode;

    // The record is opened before the window exists, so a file that cannot
    // be kept stops the program before any call to the library.
    const StartedRecord started = startRecord(request.recordPath);
    if (started.failed)
        return UsageExitCode;
    TForm1 Form1(started.record.get());
    Form1.show();
    return application.exec();
}
