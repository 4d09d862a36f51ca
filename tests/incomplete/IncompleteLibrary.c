/* A device library that lacks MORV2744_Send: the window must refuse to
   start with it rather than fail at the first click of "Send", and the
   runner must refuse it before its first call. */
#define MORV2744_BUILDING_LIBRARY
#include "Morv2744.h"

uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version) { *version = 100; return 0; }
uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle) { *handle = 1; return 0; }
uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                                          uint32_t retries)
{
    (void)handle; (void)baud; (void)timeout; (void)retries;
    return 0;
}
uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud, uint32_t *timeout,
                                          uint32_t *retries)
{
    (void)handle; (void)baud; (void)timeout; (void)retries;
    return 0;
}
uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle) { *handle = 0; return 0; }
uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text)
{
    (void)code;
    text[0] = 0;
    return 0;
}
