// The device library's C interface. The tool binds these seven entry points
// when the process is loaded; the stand-in library, the tests' scripted fake
// and the vendor's library all implement exactly this header.
#ifndef MORV2744_H
#define MORV2744_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define MORV2744_CALL __stdcall
#else
#define MORV2744_CALL
#endif

#if defined(_WIN32) && defined(MORV2744_BUILDING_LIBRARY)
#define MORV2744_API __declspec(dllexport)
#elif defined(_WIN32)
#define MORV2744_API __declspec(dllimport)
#elif defined(MORV2744_BUILDING_LIBRARY)
#define MORV2744_API __attribute__((visibility("default")))
#else
#define MORV2744_API
#endif

// Every code text the library writes through MORV2744_Error fills at most
// this many 32-bit cells, one character per cell in the low byte.
#define MORV2744_TEXT_CELLS 100

#ifdef __cplusplus
extern "C" {
#endif

MORV2744_API uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version);
MORV2744_API uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle);
MORV2744_API uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud,
                                                       uint32_t timeout, uint32_t retries);
MORV2744_API uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud,
                                                       uint32_t *timeout, uint32_t *retries);
// tx and rx point to 100 cells each.
MORV2744_API uint32_t MORV2744_CALL MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx,
                                                  uint32_t *status_register,
                                                  uint32_t *rx_status);
MORV2744_API uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle);
// text points to MORV2744_TEXT_CELLS cells; the text ends at a zero cell
// unless it fills them all.
MORV2744_API uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text);

#ifdef __cplusplus
}
#endif

#endif
