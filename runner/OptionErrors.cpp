/*
 * Turns an exception of the command-line parser into the runner's own wording. The type of the
 * exception chooses the wording, and the names in it are cut out of the parser's message text, so
 * this code leans on how that text is laid out. A message that fits none of the known forms is
 * returned unchanged.
 */
#include "OptionErrors.h"

#include "QuotedText.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The words after the parser's "...: ", split at its spaces.
std::vector<std::string> listedAfterColon(const std::string &message)
{
    std::vector<std::string> words;
    const std::size_t colon = message.find(": ");
    std::string_view rest = colon == std::string::npos ? std::string_view()
                                                       : std::string_view(message).substr(colon + 2);
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        // For the last word find gives npos, and substr(0, npos) takes all that is left.
        words.emplace_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return words;
}

std::string quotedList(const std::vector<std::string> &words)
{
    std::string list;
    for (const std::string &word : words)
        list += (list.empty() ? "" : ", ") + ::quoted(word);
    return list;
}

// "FILE" for --jsonl: what the option's value is called in --help.
std::string valueName(const CLI::App &app, const std::string &name)
{
    // An unknown name gives null here rather than an exception, and ends as "value".
    const CLI::Option *option = app.get_option_no_throw(name);
    return option && !option->get_option_text().empty() ? option->get_option_text() : "value";
}

} // namespace

std::string optionErrorText(const CLI::App &app, const CLI::ParseError &error)
{
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError *>(&error)) {
        // The parser lists them from the last to the first.
        std::vector<std::string> extras = listedAfterColon(message);
        std::reverse(extras.begin(), extras.end());
        std::vector<std::string> options, arguments;
        for (const std::string &extra : extras)
            (extra.starts_with('-') ? options : arguments).push_back(extra);
        // Unknown options are told before stray arguments: of "--jsnol out.txt" only --jsnol is
        // named, since out.txt may be just its value.
        if (!options.empty())
            return (options.size() == 1 ? "unknown option " : "unknown options ")
                   + quotedList(options);
        return "one SEQUENCE only; " + quotedList(arguments)
               + (arguments.size() == 1 ? " is one more" : " are more");
    }
    // The parser's other messages begin with the option they are about.
    const std::size_t colon = message.find(": ");
    // From "--jsonl: ..." this takes "--jsonl"; a message that starts otherwise leaves it empty,
    // even with a colon further on.
    const std::string option = message.starts_with('-') && colon != std::string::npos
                                   ? message.substr(0, colon)
                                   : std::string();
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error) && !option.empty()) {
        // Too few and too many values arrive as the same exception type, so only the word
        // "missing" in the message tells them apart.
        if (message.find("missing") != std::string::npos)
            return option + " needs its " + valueName(app, option);
        return option + " is given more than once; it takes one " + valueName(app, option);
    }
    return message;
}
