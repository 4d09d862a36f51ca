#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

CommandLineRequest print(const QString &text)
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Print;
    request.text = text;
    return request;
}

CommandLineRequest refuse(const QStringList &arguments, const QString &problem)
{
    const QString program =
        arguments.isEmpty() ? QCoreApplication::applicationName() : arguments.first();
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Refuse;
    request.text = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                       .arg(program, problem);
    return request;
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
    const QCommandLineOption recordOption(
        QStringLiteral("record"),
        QStringLiteral("Appends a row for every command to <file>, a CSV file in UTF-8."),
        QStringLiteral("file"));
    parser.addOption(recordOption);

    if (!parser.parse(arguments))
        return refuse(arguments, parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(arguments, QStringLiteral("unexpected argument '%1'")
                                     .arg(parser.positionalArguments().first()));
    }
    if (parser.isSet(helpOption))
        return print(parser.helpText());
    if (parser.isSet(versionOption)) {
        return print(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                   QCoreApplication::applicationVersion()));
    }
    CommandLineRequest request;
    request.recordPath = parser.value(recordOption);
    if (parser.isSet(recordOption) && request.recordPath.isEmpty())
        return refuse(arguments, QStringLiteral("--record needs the name of a file"));
    return request;
}
