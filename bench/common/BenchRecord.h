#pragma once

#include <QString>

#include <memory>

class QCommandLineOption;
class TrafficRecord;

// The option that makes a benchmark's window keep the record of every
// command, as the program does when started with --record.
QCommandLineOption recordOption();

// The record at PATH, or none when PATH is empty; exits with 2 when the file
// cannot be kept, as the program does.
std::unique_ptr<TrafficRecord> openBenchRecord(const QString &path);
