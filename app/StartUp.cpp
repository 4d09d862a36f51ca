#include "StartUp.h"

#include "IconAfterFirstPaint.h"
#include "StartRecord.h"
#include "TrafficRecord.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtsHandler = nullptr;

// Qt ends a program whose platform plugin does not start (xcb without an X
// server, wayland without a compositor, or whichever -platform or
// QT_QPA_PLATFORM names) with a fatal message that suggests reinstalling,
// and an abort. It is the one fatal message that comes before any platform
// has started, which tells it apart without reading its words. Qt's lines
// before it, naming the platform and the display it tried, are kept.
void endWhenNoPlatformStarts(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        const QString program = QCoreApplication::applicationName();
        std::fputs(QStringLiteral("%1: no display found: the window needs an X11 or Wayland "
                                  "display.\nWithout a display, run the library's calls from a "
                                  "sequence file with the headless runner: morv2744-run "
                                  "SEQUENCE.toml\n")
                       .arg(program)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        // Qt aborts as soon as a handler returns from a fatal message, and
        // the half-made application object must not be torn down: the
        // program ends here.
        std::_Exit(UsageExitCode);
    }
    qtsHandler(type, context, message);
}

} // namespace

std::optional<int> answerWithoutTheWindow(const CommandLineRequest &request)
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

std::unique_ptr<QApplication> makeApplication(int &argc, char **argv)
{
    qtsHandler = qInstallMessageHandler(endWhenNoPlatformStarts);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtsHandler);
    return application;
}

int runWindow(const CommandLineRequest &request)
{
    const StartedRecord started = startRecord(request.recordPath);
    if (started.failed)
        return UsageExitCode;
    TForm1 Form1(started.record.get());
    completeProgramIconAfterFirstPaint(Form1);
    Form1.show();
    return QApplication::exec();
}
