#pragma once

#include <QString>

#include <memory>

class TrafficRecord;

// The record the command line asks for.
struct StartedRecord
{
    std::unique_ptr<TrafficRecord> record;   // null without one
    bool failed = false;                     // the file could not be opened or written
};

// Opens the record file at PATH, when there is one. When it cannot be kept,
// says why on standard error and, since the program may have been started
// from a menu with no terminal to read, in the error box.
StartedRecord startRecord(const QString &path);
