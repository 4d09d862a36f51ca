/* A device library that answers as a simple device would until the call
 * MORV2744_MISBEHAVE names, and there misbehaves as a library may:
 *
 *   MORV2744_MISBEHAVE="ENTRY HOW [NTH]"
 *
 * ENTRY is an entry point's name without its prefix ("Send"), NTH which of
 * its calls (the first by default; 0 every one), HOW one of: crash (a write through a
 * null pointer), abort, exit (exit(0)), _exit (_exit(0)), hang, nothing
 * (returns 0 and writes none of its out-values), slow (takes 300 ms and
 * answers), print (prints a line on standard output and answers). */
#define MORV2744_BUILDING_LIBRARY
#include "Morv2744.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
static void sleepMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }
#else
#include <unistd.h>
static void sleepMilliseconds(unsigned milliseconds) { usleep(milliseconds * 1000u); }
#endif

static unsigned callsSoFar[7];

/* Whether this call of ENTRY is the one to misbehave in, and how. */
static const char *misbehaviour(const char *entry, int index)
{
    static char how[16];
    const char *asked = getenv("MORV2744_MISBEHAVE");
    char askedEntry[16] = "";
    int nth = 1;
    ++callsSoFar[index];
    if (!asked || sscanf(asked, "%15s %15s %d", askedEntry, how, &nth) < 2)
        return NULL;
    if (strcmp(askedEntry, entry) != 0 || (nth != 0 && callsSoFar[index] != (unsigned)nth))
        return NULL;
    return how;
}

/* Nonzero when the call is to return at once writing nothing. */
static int misbehave(const char *entry, int index)
{
    const char *how = misbehaviour(entry, index);
    if (!how)
        return 0;
    if (strcmp(how, "crash") == 0)
        *(volatile int *)(void *)0 = 1;
    if (strcmp(how, "abort") == 0)
        abort();
    if (strcmp(how, "exit") == 0)
        exit(0);
    if (strcmp(how, "_exit") == 0)
        _exit(0);
    if (strcmp(how, "hang") == 0)
        for (;;)
            sleepMilliseconds(1000);
    if (strcmp(how, "slow") == 0)
        sleepMilliseconds(300);
    if (strcmp(how, "print") == 0)
        printf("the library speaks during %s\n", entry);
    return strcmp(how, "nothing") == 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version)
{
    if (!misbehave("Version", 0))
        *version = 100;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle)
{
    if (!misbehave("Init", 1))
        *handle = 1;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud,
                                                       uint32_t timeout, uint32_t retries)
{
    (void)handle, (void)baud, (void)timeout, (void)retries;
    misbehave("SetConfig", 2);
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud,
                                                       uint32_t *timeout, uint32_t *retries)
{
    (void)handle;
    if (!misbehave("GetConfig", 3)) {
        *baud = 9600;
        *timeout = 15;
        *retries = 2;
    }
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx,
                                                  uint32_t *status_register, uint32_t *rx_status)
{
    (void)handle;
    if (!misbehave("Send", 4)) {
        for (int i = 0; i < 4; ++i)
            rx[i] = tx[i] + 1;
        *status_register = 0;
        *rx_status = 0;
    }
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle)
{
    if (!misbehave("Done", 5))
        *handle = 0;
    return 0;
}

MORV2744_API uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text)
{
    if (!misbehave("Error", 6)) {
        const char *words = code == 0 ? "OK" : "Chyba";
        size_t i = 0;
        for (; words[i]; ++i)
            text[i] = (unsigned char)words[i];
        text[i] = 0;
    }
    return 0;
}
