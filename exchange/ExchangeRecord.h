#pragma once

#include "LibraryExchange.h"
#include "RecordRow.h"

#include <chrono>
#include <string_view>

// The record's rows, for the window and the runner alike: each row says
// when its command started, which command it was and what started it (the
// window's "click", "tick" or "Konec", the runner's "step 5" or "end").

// A command's row without a library call: "Repeat on", say.
RecordRow commandRow(std::chrono::system_clock::time_point startedAt, std::string_view command,
                     std::string_view trigger);

// The row of one library call, in the columns of its command. An unfinished
// call has an empty code and the library's failure as its code text.
RecordRow exchangeRow(const LibraryExchange &exchange, std::string_view trigger);

// The row of a command stopped by a field that could not be read: the
// field's caption and what it held, which the window cannot show.
RecordRow inputErrorRow(std::chrono::system_clock::time_point startedAt, std::string_view command,
                        std::string_view trigger, std::string_view fieldCaption,
                        std::string_view fieldText);
