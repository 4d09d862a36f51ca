#include "CommandLine.h"
#include "ProgramIcon.h"
#include "StartUp.h"

#include <QApplication>

namespace {

// The arguments as the system gave them, before Qt takes its own out.
QStringList plainArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("morv2744-test"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORV2744_VERSION));
    // Wayland shells match the window to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORV2744_APPLICATION_ID));

    const CommandLineRequest request = readCommandLine(plainArguments(argc, argv));
    if (const std::optional<int> exitCode = answerWithoutTheWindow(request))
        return *exitCode;

    const std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    application->setWindowIcon(startingProgramIcon());
    return runWindow(request);
}
