#include "Sequence.h"

const char *callName(Call call)
{
    switch (call) {
    case Call::Version: return "version";
    case Call::Init: return "init";
    case Call::SetConfig: return "setconfig";
    case Call::GetConfig: return "getconfig";
    case Call::Send: return "send";
    case Call::Wait: return "wait";
    case Call::Done: return "done";
    }
    return "";
}
