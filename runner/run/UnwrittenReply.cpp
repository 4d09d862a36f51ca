/*
 * Marks the places of a reply before a send and looks for the mark afterwards: one cell or status
 * that differs is enough for the reply to count as written.
 */
#include "UnwrittenReply.h"

#include <algorithm>
#include <tuple>

void fillWithReplyPattern(ProgramState &state)
{
    std::fill_n(state.RxMessage.begin(), std::tuple_size_v<ReplyData>, ReplyPattern);
    state.StatusRegister = ReplyPattern;
    state.RxStatus = ReplyPattern;
}

bool replyLeftUnwritten(const LibraryExchange &exchange)
{
    return std::all_of(exchange.reply.begin(), exchange.reply.end(),
                       [](uint32_t cell) { return cell == ReplyPattern; })
           && exchange.statusRegister == ReplyPattern && exchange.rxStatus == ReplyPattern;
}
