#pragma once

#include "LibraryExchange.h"
#include "ProgramState.h"

#include <cstdint>

// A library may return a send's code without writing its reply, which would
// leave the buffers of an earlier send on show as this one's. So before each
// send the run fills what a reply is written into with a pattern no reply is
// likely to repeat in every cell, and a send that left all of it so brought
// no reply.

inline constexpr uint32_t ReplyPattern = 0xA5C35A3C;

// Fills the reply's cells, the status register and the receive status.
void fillWithReplyPattern(ProgramState &state);

// Whether the send of EXCHANGE left every one of them as filled.
bool replyLeftUnwritten(const LibraryExchange &exchange);
