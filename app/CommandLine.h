#pragma once

#include "UsageExitCode.h"

#include <QString>
#include <QStringList>

// What the program's own options ask for. Qt's options (-platform, -style,
// ...) are QApplication's and must be taken out of the arguments before.
struct CommandLineRequest
{
    enum class Action { StartWindow, Print, Refuse };

    Action action = Action::StartWindow;
    QString text;         // printed on standard output or, when refusing, on standard error
    QString recordPath;   // the file to keep the record of every command in; empty for none
};

CommandLineRequest readCommandLine(const QStringList &arguments);
