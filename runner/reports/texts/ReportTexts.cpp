/*
 * Builds the short phrases that reports share from durations, counts, steps and results, keeping
 * no state. secondsText and secondsNumber both go through shownDuration, so that text and number
 * agree to the millisecond. Step labels are built in layers: numberedStep names the step, and
 * callAndName adds its call and, where it has one, its quoted name.
 */
#include "ReportTexts.h"

#include <cctype>

std::chrono::milliseconds shownDuration(std::chrono::nanoseconds duration)
{
    // The cast cuts toward zero: 12.3459 s becomes 12345 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration);
}

std::string secondsText(std::chrono::nanoseconds duration)
{
    const int64_t ms = shownDuration(duration).count();
    // Adding 1000 keeps the leading zeros: for 12045 ms, 1045 without its first digit is 045,
    // which gives 12.045.
    const std::string thousandths = std::to_string(1000 + ms % 1000);
    return std::to_string(ms / 1000) + "." + thousandths.substr(1);
}

double secondsNumber(std::chrono::nanoseconds duration)
{
    return double(shownDuration(duration).count()) / 1000.0;
}

std::string waitedText(std::chrono::nanoseconds waited, const Step &step)
{
    return "waited " + std::to_string(std::chrono::floor<std::chrono::milliseconds>(waited).count())
           + " of " + std::to_string(step.wait.count()) + " ms";
}

std::string plural(uint64_t count, std::string_view word)
{
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

std::string moreReasonsText(uint64_t more)
{
    return "and " + std::to_string(more) + " more";
}

std::string otherCodesText(uint64_t codes, bool atLeast)
{
    return (atLeast ? "at least " : "") + std::to_string(codes)
           + (codes == 1 ? " other code" : " other codes");
}

std::string callAndName(const Step &step)
{
    std::string label = callName(step.call);
    if (!step.name.empty())
        label += " \"" + step.name + "\"";
    return label;
}

std::string partPrefix(const Step &step)
{
    return step.part == Part::Main ? "" : std::string(partKind(step.part).name) + " ";
}

std::string stepAndCall(std::size_t index, const Step &step)
{
    return numberedStep(index, step) + " " + callName(step.call);
}

std::string stepLabel(std::size_t index, const Step &step)
{
    return numberedStep(index, step) + " " + callAndName(step);
}

std::string testCaseName(std::size_t index, const Step &step)
{
    std::string name = partPrefix(step) + std::to_string(index) + " " + callName(step.call);
    if (!step.name.empty())
        name += ": " + step.name;
    return name;
}

std::string stepHeading(std::size_t index, const Step &step)
{
    std::string heading = numberedStep(index, step);
    // The inner cast is needed because toupper is undefined for a negative char other than EOF.
    heading[0] = char(std::toupper(static_cast<unsigned char>(heading[0])));
    if (step.name.empty())
        return heading + " (" + callName(step.call) + ")";
    return heading + " \u201C" + step.name + "\u201D";
}

std::string notRunText(const NotRunSteps &steps, const Sequence &sequence)
{
    // An index outside the sequence gets a plain label instead of reading past the steps.
    const auto label = [&](std::size_t index) {
        return index >= 1 && index <= sequence.steps.size()
                   ? numberedStep(index, sequence.steps[index - 1])
                   : "step " + std::to_string(index);
    };
    std::string text = label(steps.first);
    // The count includes the first step: 6 steps from step 4 end at 4 + 6 - 1 = 9.
    if (steps.count > 1)
        text += " to " + label(steps.first + steps.count - 1);
    return text + " not run: " + steps.reason;
}

std::string attemptText(const StepResult &result)
{
    // retry counts the runs after the first, so a retry of 2 reads "of 3".
    return "attempt " + std::to_string(result.attempt) + " of "
           + std::to_string(result.step->retry + 1)
           + (result.lastAttempt ? "" : ", tried again");
}

std::string closingDoneLabel()
{
    return "the closing Done";
}

std::string closingDoneTestCaseName()
{
    return "end: closing Done";
}
