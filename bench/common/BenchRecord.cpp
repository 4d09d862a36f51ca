/*
 * Defines the benchmarks' record option and opens the file it names, handing ownership of the
 * record to the caller.
 */
#include "BenchRecord.h"

#include "TrafficRecord.h"

#include <QCommandLineOption>
#include <QFile>

#include <cstdio>
#include <cstdlib>

QCommandLineOption recordOption()
{
    return QCommandLineOption(QStringLiteral("record"),
                              QStringLiteral("Keeps the record of every command in <file>."),
                              QStringLiteral("file"));
}

std::unique_ptr<TrafficRecord> openBenchRecord(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    TrafficRecord::Opened opened =
        TrafficRecord::open(QFile::encodeName(path).toStdString());
    // An absent record means the opening failed; the reason goes to stderr and the process ends
    // here.
    if (!opened.record) {
        std::fprintf(stderr, "%s\n", opened.failure.c_str());
        std::exit(2);
    }
    return std::move(opened.record);
}
