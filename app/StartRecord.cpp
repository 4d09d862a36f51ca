/*
 * Opens the record and hands its ownership to the caller. An empty path gives neither a record nor
 * a failure; a failed open is told to the user and flagged.
 */
#include "StartRecord.h"

#include "ErrorBox.h"
#include "TrafficRecord.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

StartedRecord startRecord(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The name as the system spells it, whatever characters it holds.
    TrafficRecord::Opened opened =
        TrafficRecord::open(QFile::encodeName(path).toStdString());
    if (opened.record)
        return {std::move(opened.record), false};
    const QString message = QString::fromStdString(opened.failure);
    std::fputs((QCoreApplication::applicationName() + QStringLiteral(": ") + message
                + QLatin1Char('\n'))
                   .toLocal8Bit()
                   .constData(),
               stderr);
    showErrorBox(nullptr, message);
    // The flag is what tells this null record from that of an empty path.
    return {nullptr, true};
}
