/*
 * Names the commands and strips an exchange of values the library did not return; leaveUnfinished
 * relies on forgetReply for the reply's part.
 */
#include "LibraryExchange.h"

std::string_view commandName(LibraryCall call)
{
    switch (call) {
    case LibraryCall::Version: return "Version";
    case LibraryCall::Init: return "Init";
    case LibraryCall::SetConfig: return "SetConfig";
    case LibraryCall::GetConfig: return "GetConfig";
    case LibraryCall::Send: return "Send";
    case LibraryCall::Done: return "Done";
    }
    // Reached only by a value outside the enumerators; without a default, compilers can warn of a
    // missing case.
    return {};
}

void forgetReply(LibraryExchange &exchange)
{
    exchange.reply = {};
    exchange.statusRegister = 0;
    exchange.rxStatus = 0;
    exchange.rxStatusText.clear();
    exchange.shown = {};
    exchange.replyWritten = false;
}

void leaveUnfinished(LibraryExchange &exchange, std::string failure)
{
    exchange.code = 0;
    exchange.errorText.clear();
    exchange.version = 0;
    exchange.shownVersion.clear();
    // SetConfig passes the line parameters; GetConfig would have returned them.
    if (exchange.entry == LibraryCall::GetConfig)
        exchange.parameters = {};
    // Also clears replyWritten, at which exchangeRow leaves a send's reply columns out.
    forgetReply(exchange);
    exchange.libraryFailure = std::move(failure);
}
