// Reads arbitrary bytes as a sequence file. Whatever they hold, the reader
// gives either a sequence and no problem, or no sequence and problems that
// each name the file, a line and a column on one line of their own; and a sequence it gives is one
// the runner can follow: steps, each send at least once.
#include "FuzzCheck.h"
#include "SequenceReader.h"

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ReadSequence read = readSequence(text, "f.toml");
    const auto input = [&] { return std::string(text); };
    check(read.sequence.has_value() == read.problems.empty(),
          "a sequence exactly when there is no problem", input);
    static const std::regex place(R"(f\.toml:[0-9]+:[0-9]+: [^\r\n]+)");
    for (const std::string &problem : read.problems)
        check(std::regex_match(problem, place), "every problem names its place, on one line", [&] {
            return problem + "\n  in: " + input();
        });
    if (!read.sequence)
        return 0;
    check(!read.sequence->steps.empty(), "a sequence has steps", input);
    for (const Step &step : read.sequence->steps)
        check(step.count >= 1, "a send is made at least once", input);
    return 0;
}
