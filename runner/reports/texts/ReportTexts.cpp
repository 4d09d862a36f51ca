#include "ReportTexts.h"

std::chrono::milliseconds shownDuration(std::chrono::nanoseconds duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration);
}

std::string secondsText(std::chrono::nanoseconds duration)
{
    const int64_t ms = shownDuration(duration).count();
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

std::string stepAndCall(std::size_t index, const Step &step)
{
    return "step " + std::to_string(index) + " " + callName(step.call);
}

std::string stepLabel(std::size_t index, const Step &step)
{
    return "step " + std::to_string(index) + " " + callAndName(step);
}

std::string testCaseName(std::size_t index, const Step &step)
{
    std::string name = std::to_string(index) + " " + callName(step.call);
    if (!step.name.empty())
        name += ": " + step.name;
    return name;
}

std::string stepHeading(std::size_t index, const Step &step)
{
    const std::string heading = "Step " + std::to_string(index);
    if (step.name.empty())
        return heading + " (" + callName(step.call) + ")";
    return heading + " \u201C" + step.name + "\u201D";
}

std::string closingDoneLabel()
{
    return "the closing Done";
}

std::string closingDoneTestCaseName()
{
    return "end: closing Done";
}
