#include "StartUp.h"

#include "IconAfterFirstPaint.h"
#include "StartRecord.h"
#include "TrafficRecord.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>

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
