#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

QString programName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QCoreApplication::applicationName() : arguments.first();
}

} // namespace

CommandLineRequest readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drives the MORV2744 device communication library by hand from one window."));
    // Qt's own help option would also offer --help-all, a list of Qt's
    // options for developers that this program does not print.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();

    if (!parser.parse(arguments)) {
        return {CommandLineRequest::Action::Refuse,
                QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                    .arg(programName(arguments), parser.errorText())};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLineRequest::Action::Refuse,
                QStringLiteral("%1: unexpected argument '%2'\nTry '%1 --help' for more information.\n")
                    .arg(programName(arguments), parser.positionalArguments().first())};
    }
    if (parser.isSet(helpOption))
        return {CommandLineRequest::Action::Print, parser.helpText()};
    if (parser.isSet(versionOption)) {
        return {CommandLineRequest::Action::Print,
                QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion())};
    }
    return {};
}
