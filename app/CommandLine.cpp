#include "CommandLine.h"

#include "ProgramOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

CommandLineRequest print(const QString &text)
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Print;
    request.text = text;
    return request;
}

QString programName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QCoreApplication::applicationName() : arguments.first();
}

CommandLineRequest refuse(const QStringList &arguments, const QString &problem)
{
    const QString program = programName(arguments);
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Refuse;
    request.text = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                       .arg(program, problem);
    return request;
}

// Qt names the program in the usage line only once an application object
// exists, which the help does not wait for.
QString helpText(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QString text = parser.helpText();
    return QStringLiteral("Usage: %1 [options]").arg(programName(arguments))
           + text.mid(text.indexOf(QLatin1Char('\n')));
}

// Qt's own options, which QApplication takes out of the arguments: those
// documented for every Qt program and for its X11 platform, some with a
// value. They are known here so that anything else is refused before the
// application object exists, and so without a display.
void addQtsOwnOptions(QCommandLineParser &parser)
{
    const QString withValue[] = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"),   QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),     QStringLiteral("qwindowtitle"),
        QStringLiteral("session"),         QStringLiteral("style"),
        QStringLiteral("stylesheet"),      QStringLiteral("display"),
        QStringLiteral("geometry"),
    };
    const QString withoutValue[] = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                    QStringLiteral("nograb"), QStringLiteral("dograb")};
    for (const QString &name : withValue) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : withoutValue) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// An option given twice would leave the reader guessing which one counts.
std::optional<QString> repeatedOption(const QCommandLineParser &parser,
                                      const QList<QCommandLineOption> &ours)
{
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption &option : ours) {
        const auto isThisOption = [&option](const QString &name) {
            return option.names().contains(name);
        };
        if (std::count_if(given.begin(), given.end(), isThisOption) > 1)
            return option.names().constLast();
    }
    return std::nullopt;
}

} // namespace

CommandLineRequest readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are words after a single dash (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(ProgramOptions::Description));
    // Qt's own help option would also offer --help-all, a list of Qt's
    // options for developers that this program does not print.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QString::fromUtf8(ProgramOptions::Help));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QString::fromUtf8(ProgramOptions::Version));
    parser.addOption(versionOption);
    const QCommandLineOption recordOption(
        QStringLiteral("record"),
        QString::fromUtf8(ProgramOptions::Record),
        QStringLiteral("file"));
    parser.addOption(recordOption);
    addQtsOwnOptions(parser);

    if (!parser.parse(arguments))
        return refuse(arguments, parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(arguments, QStringLiteral("unexpected argument '%1'")
                                     .arg(parser.positionalArguments().first()));
    }
    if (const auto repeated = repeatedOption(parser, {helpOption, versionOption, recordOption}))
        return refuse(arguments, QStringLiteral("option '--%1' given more than once").arg(*repeated));
    if (parser.isSet(helpOption))
        return print(helpText(parser, arguments));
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
