/* A device library whose replies walk: the Nth send of the process answers
 * with D1 to D4 worked out from N alone, so that a step's measurements vary
 * as a real device's do, the same in every run, and a test can recompute
 * them from the reply cells it logged.
 *
 *   D1  12000 + (37 N mod 61): a supply in millivolts, 12.000 to 12.060 V
 *   D2  -(200 + N mod 13) as its 32-bit pattern: a temperature in tenths
 *   D3  6 on every 7th send, 5 otherwise
 *   D4  N mod 4
 *
 * Every 9th send returns code 7, its cells written all the same: a
 * measurement that counted it would count cells no device answered with. */
#define MORV2744_BUILDING_LIBRARY
#include "Morv2744.h"

#include <stddef.h>

enum { DeviceBusy = 7 };

static uint32_t sendsSoFar;

MORV2744_API uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version)
{
    *version = 100;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle)
{
    *handle = 1;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud,
                                                       uint32_t timeout, uint32_t retries)
{
    (void)handle, (void)baud, (void)timeout, (void)retries;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud,
                                                       uint32_t *timeout, uint32_t *retries)
{
    (void)handle;
    *baud = 9600;
    *timeout = 15;
    *retries = 2;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx,
                                                  uint32_t *status_register, uint32_t *rx_status)
{
    const uint32_t n = ++sendsSoFar;
    (void)handle, (void)tx;
    rx[0] = 12000 + 37 * n % 61;
    rx[1] = 0u - (200 + n % 13);
    rx[2] = n % 7 == 0 ? 6 : 5;
    rx[3] = n % 4;
    *status_register = 0;
    *rx_status = 0;
    return n % 9 == 0 ? DeviceBusy : 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle)
{
    *handle = 0;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text)
{
    const char *words = code == 0 ? "OK" : code == DeviceBusy ? "Zaneprazdneno" : "Chyba";
    size_t i = 0;
    for (; words[i]; ++i)
        text[i] = (unsigned char)words[i];
    text[i] = 0;
    return 0;
}
