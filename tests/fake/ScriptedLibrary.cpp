/*
 * Answers the device library's C entry points from a script instead of a device. Each call is
 * logged with its inputs, given a return code, and then writes the out-values that the script
 * holds. Script and log are globals shared by all tests in the process, so a test calls reset()
 * first, scripts its answers, and reads the log afterwards.
 */
#include "ScriptedLibrary.h"

#include "Morv2744.h"

#include <algorithm>
#include <thread>

namespace ScriptedLibrary {
namespace {

Script g_script;
std::vector<Call> g_calls;

Call makeCall(Entry entry, uint32_t handle = 0)
{
    Call call;
    call.entry = entry;
    call.handle = handle;
    return call;
}

// Logs the call, then picks its code: a queued code first, then the entry point's standing code,
// else 0. With 5 and 0 queued and a standing 3, successive calls return 5, 0, 3, 3.
uint32_t record(const Call &call)
{
    g_calls.push_back(call);
    std::deque<uint32_t> &next = g_script.nextCodes[call.entry];
    if (!next.empty()) {
        const uint32_t code = next.front();
        next.pop_front();
        return code;
    }
    const auto code = g_script.codes.find(call.entry);
    return code == g_script.codes.end() ? 0 : code->second;
}

template<typename T>
void writeIfScripted(const std::optional<T> &value, T *target)
{
    // With nothing scripted the target is not touched, so a test can see what the caller had put
    // there.
    if (value)
        *target = *value;
}

// Texts nobody scripted still differ per code, so a test sees which code's
// text reached the window.
TCellBuffer defaultText(uint32_t code)
{
    return textCells("text " + std::to_string(code));
}

} // namespace

Script &script() { return g_script; }
// Refers to the live log: a later call may move its elements, so keep no reference to one across
// calls.
const std::vector<Call> &calls() { return g_calls; }

std::vector<Entry> entries()
{
    std::vector<Entry> result;
    std::transform(g_calls.begin(), g_calls.end(), std::back_inserter(result),
                   [](const Call &call) { return call.entry; });
    return result;
}

void reset()
{
    // Brings back the defaults of Script, such as version 100 and handle 0x2744, not an empty
    // script.
    g_script = Script{};
    g_calls.clear();
}

void clearCalls()
{
    g_calls.clear();
}

TCellBuffer textCells(const std::string &bytes)
{
    TCellBuffer cells{};
    // A text longer than the buffer is cut and then has no terminating zero; a shorter one is
    // followed by the zeros of the initial value.
    std::copy_n(bytes.begin(), std::min(bytes.size(), cells.size()), cells.begin());
    // Where char is signed, byte 0xC3 is widened to 0xFFFFFFC3; the mask brings the cell back to
    // 0xC3.
    std::transform(cells.begin(), cells.end(), cells.begin(),
                   [](uint32_t cell) { return cell & 0xFFu; });
    return cells;
}

} // namespace ScriptedLibrary

using namespace ScriptedLibrary;

extern "C" {

uint32_t MORV2744_Version(uint32_t *version)
{
    const uint32_t code = record(makeCall(Entry::Version));
    writeIfScripted(g_script.version, version);
    return code;
}

uint32_t MORV2744_Init(uint32_t *handle)
{
    // The handle is read before the script overwrites it, so the log shows what the caller passed
    // in.
    const uint32_t code = record(makeCall(Entry::Init, *handle));
    writeIfScripted(g_script.handle, handle);
    return code;
}

uint32_t MORV2744_SetConfig(uint32_t handle, uint32_t baud, uint32_t timeout, uint32_t retries)
{
    Call call = makeCall(Entry::SetConfig, handle);
    call.parameters = {baud, timeout, retries};
    return record(call);
}

uint32_t MORV2744_GetConfig(uint32_t handle, uint32_t *baud, uint32_t *timeout, uint32_t *retries)
{
    const uint32_t code = record(makeCall(Entry::GetConfig, handle));
    if (g_script.configuration) {
        *baud = g_script.configuration->baud;
        *timeout = g_script.configuration->timeout;
        *retries = g_script.configuration->retries;
    }
    return code;
}

uint32_t MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx, uint32_t *status_register,
                       uint32_t *rx_status)
{
    Call call = makeCall(Entry::Send, handle);
    // Copies the whole buffer, so tx must point to as many cells as a TCellBuffer has.
    std::copy_n(tx, call.tx.size(), call.tx.begin());
    // Recorded before the sleep and the hook, so a Send that throws is still in the log and has
    // used up its queued code.
    const uint32_t code = record(call);
    if (g_script.sendDuration.count() > 0)
        std::this_thread::sleep_for(g_script.sendDuration);
    // If the hook throws, the out-values below are not written.
    if (g_script.duringSend)
        g_script.duringSend();
    if (g_script.sendWritesNothing)
        return code;
    if (g_script.reply)
        std::copy(g_script.reply->begin(), g_script.reply->end(), rx);
    writeIfScripted(g_script.statusRegister, status_register);
    writeIfScripted(g_script.rxStatus, rx_status);
    return code;
}

uint32_t MORV2744_Done(uint32_t *handle)
{
    // Logs the handle being closed before handleAfterDone replaces it.
    const uint32_t code = record(makeCall(Entry::Done, *handle));
    writeIfScripted(g_script.handleAfterDone, handle);
    return code;
}

uint32_t MORV2744_Error(uint32_t code, uint32_t *text)
{
    Call call = makeCall(Entry::Error);
    call.code = code;
    const uint32_t result = record(call);
    const auto scripted = g_script.texts.find(code);
    const TCellBuffer cells = scripted == g_script.texts.end() ? defaultText(code)
                                                               : scripted->second;
    // Writes every cell of the buffer, including those after the terminating zero, so text must
    // have room for a full TCellBuffer.
    std::copy(cells.begin(), cells.end(), text);
    return result;
}

} // extern "C"
