// Reads arbitrary bytes as an earlier run's JSON Lines log and makes its
// HTML report, as --from does. Whatever the lines hold, each is told to the
// report or refused with a message, and a log that ends with its summary,
// or breaks off after its run's line, gives a whole page.
#include "FuzzCheck.h"
#include "HtmlReport.h"
#include "ReportErrors.h"
#include "ReportFile.h"
#include "RunLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The page, kept in memory.
class PageInMemory final : public ReportFile
{
public:
    explicit PageInMemory(ReportErrors &errors) : ReportFile("the page", errors) {}
    void discard() override {}
    std::string page;

protected:
    std::string put(std::string_view bytes) override
    {
        page.append(bytes);
        return {};
    }
    std::string finish(bool) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view log(reinterpret_cast<const char *>(data), size);
    std::ostringstream messages;
    ReportErrors errors(messages);
    PageInMemory file(errors);
    HtmlReport report(file);
    RunLogReplay replay(report);
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        try {
            replay.line(log.substr(at, end - at));
        } catch (const std::exception &refused) {
            check(std::string_view(refused.what()).size() > 0, "a refused line says why",
                  [&] { return std::string(log); });
            return 0;
        }
        at = end + 1;
    }
    // One that breaks off is told to its end from what it holds.
    if (replay.started() && !replay.ended())
        replay.breakOff(false);
    if (replay.ended())
        check(file.page.rfind("<!DOCTYPE html>", 0) == 0
                  && file.page.find("</html>\n") == file.page.size() - 8,
              "a log that ends or breaks off gives a whole page",
              [&] { return std::string(log); });
    return 0;
}
