/*
 * Maps each library call to its fixed command name; a value outside the enumeration falls through
 * to an empty view.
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
    return {};
}
