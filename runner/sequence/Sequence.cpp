/*
 * Words steps and parameters for people to read, and totals a sequence's exchanges and pacing from
 * its steps alone, without running any. Part names come from a table indexed by the enum's value.
 */
#include "Sequence.h"

#include "CallKinds.h"

#include <charconv>
#include <iterator>

const char *callName(Call call)
{
    return callKind(call).name;
}

// partKind indexes without searching, so a row out of order would name the wrong part; this stops
// the build instead.
static_assert([] {
    for (std::size_t i = 0; i < std::size(PartKinds); ++i)
        if (std::size_t(PartKinds[i].part) != i)
            return false;
    return true;
}(), "PartKinds is in the parts' order");

const PartKind &partKind(Part part)
{
    return PartKinds[std::size_t(part)];
}

std::string numberedStep(std::size_t index, const Step &step)
{
    const std::string number = "step " + std::to_string(index);
    return step.part == Part::Main ? number : std::string(partKind(step.part).name) + " " + number;
}

std::string parameterText(const Parameter &parameter)
{
    if (const auto *text = std::get_if<std::string>(&parameter.value))
        return "\"" + *text + "\"";
    if (const auto *integer = std::get_if<int64_t>(&parameter.value))
        return std::to_string(*integer);
    // The shortest text that reads back as the same float, with its point.
    char digits[32];
    const double number = std::get<double>(parameter.value);
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    std::string text(digits, written.ptr);
    // 2.0 is written "2" and gains ".0", or it would read as an integer; "1e+30", "inf" and "nan"
    // stay as they are.
    if (text.find_first_of(".eEni") == std::string::npos)
        text += ".0";
    return text;
}

// Retries are not counted, so failed steps can push a run beyond this plan.
SequencePlan planOf(const Sequence &sequence)
{
    SequencePlan plan;
    for (const Step &step : sequence.steps) {
        if (step.call == Call::Wait) {
            plan.paced += step.wait;
        } else if (step.call == Call::Send) {
            // Five sends 100 ms apart add 5 exchanges and 400 ms. The count must be at least 1, as
            // the subtraction is unsigned.
            plan.exchanges += step.count;
            // The first send is made at once, each next one an interval on.
            plan.paced += step.interval * int64_t(step.count - 1);
        } else {
            ++plan.exchanges;
        }
    }
    return plan;
}
