// Reads arbitrary bytes as a spooled run, as --send-spooled reads each file
// of the spool. Whatever a file holds, it is one run's rows or a reason why
// not; rows read are written again as the same document's rows, so that a
// run sent later is stored as it was kept.
#include "FuzzCheck.h"
#include "SpoolJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view json(reinterpret_cast<const char *>(data), size);
    const ReadRunRows read = readRunRowsJson(json);
    auto input = [&] { return std::string(json.substr(0, 300)); };
    if (!read.rows) {
        check(!read.problem.empty(), "a file that is no run gives its reason", input);
        return 0;
    }
    check(read.problem.empty(), "rows come without a problem", input);
    check(read.rows->tables[0].size() == 1 && !read.rows->runId().empty(),
          "a run's rows have one run row with its key", input);
    // Compared as written, where a NaN is the same NaN.
    const std::string written = runRowsJson(*read.rows);
    const ReadRunRows again = readRunRowsJson(written);
    check(again.rows && runRowsJson(*again.rows) == written,
          "the rows read are written back as they are", input);
    return 0;
}
