/* A device library that answers at once, its replies following a pattern
   over the sends it has made since it was loaded, so that a run of
   hundreds of thousands of exchanges takes seconds and its report has
   something to show: D1 climbs slowly in a sawtooth, rises as a spike of
   one reply at every SPIKE_EVERY-th send, and the device does not answer
   for a stretch of sends. The message's cells set the pattern:
   D1 = SPIKE_EVERY (0: never), D2 = the first unanswered send (0: none),
   D3 = how many go unanswered, D4 = whether each unanswered send returns a
   code of its own (0: all return NoReply), as a library that puts a counter
   into its codes would. */
#define MORV2744_BUILDING_LIBRARY
#include "Morv2744.h"

enum { Success = 0, NoReply = 10, NoReplyStatus = 256 };

static uint32_t sends;

uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version) { *version = 100; return Success; }
uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle) { *handle = 7; return Success; }
uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                                          uint32_t retries)
{
    (void)handle; (void)baud; (void)timeout; (void)retries;
    return Success;
}
uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud, uint32_t *timeout,
                                          uint32_t *retries)
{
    (void)handle;
    *baud = 9600;
    *timeout = 15;
    *retries = 2;
    return Success;
}

uint32_t MORV2744_CALL MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx,
                                     uint32_t *status_register, uint32_t *rx_status)
{
    (void)handle;
    const uint32_t spikeEvery = tx[4], firstUnanswered = tx[5], unanswered = tx[6];
    const uint32_t codeEach = tx[7];
    const uint32_t n = ++sends;
    for (int i = 0; i < 100; ++i)
        rx[i] = 0;
    if (firstUnanswered != 0 && n >= firstUnanswered && n - firstUnanswered < unanswered) {
        *status_register = 0;
        *rx_status = NoReplyStatus;
        return codeEach != 0 ? NoReply + n : NoReply;
    }
    rx[0] = spikeEvery != 0 && n % spikeEvery == 0 ? 5000 : 1000 + n / 100 % 200;
    rx[1] = 48;
    rx[3] = 2;
    *status_register = 3;
    *rx_status = Success;
    return Success;
}

uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle) { *handle = 0; return Success; }

/* Texts as the library gives them: Windows-1250 bytes, one to a cell, with
   markup characters a report must show as text. */
uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text)
{
    static const unsigned char success[] = "Funkce prob\xEChla \xFAsp\xECsn\xEC";
    static const unsigned char noReply[] = "Za\xF8\xEDzen\xED neodpov\xED" "d\xE1 <b>&amp;</b>";
    const unsigned char *chosen = code >= NoReply ? noReply : success;
    int i = 0;
    for (; chosen[i] != 0; ++i)
        text[i] = chosen[i];
    text[i] = 0;
    return Success;
}
