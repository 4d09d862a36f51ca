/*
 * Reads SVG text into a flat list of start tags by searching for angle brackets and quotes,
 * without building a tree or checking the nesting. The other functions filter that list by class
 * and add up a count from the tags that remain.
 */
#include "SvgTags.h"

#include <cstdint>

// Compares the whole attribute, so a tag with two classes matches neither of them alone.
bool SvgTag::hasClass(const std::string &className) const
{
    const auto found = attributes.find("class");
    return found != attributes.end() && found->second == className;
}

std::vector<SvgTag> svgTags(const std::string &svg)
{
    std::vector<SvgTag> tags;
    std::size_t at = svg.find('<');
    while (at != std::string::npos && at + 1 < svg.size()) {
        // End tags, declarations and comments are passed over and give no entry.
        if (svg[at + 1] == '/' || svg[at + 1] == '?' || svg[at + 1] == '!') {
            at = svg.find('<', at + 1);
            continue;
        }
        SvgTag tag;
        std::size_t end = svg.find_first_of(" \n/>", at + 1);
        tag.name = svg.substr(at + 1, end - at - 1);
        // A quoted value is skipped in one go to its closing quote, so a \">\" inside it does not
        // end the tag.
        while (end < svg.size() && svg[end] != '>') {
            if (svg[end] == ' ' || svg[end] == '\n' || svg[end] == '/') {
                ++end;
                continue;
            }
            const std::size_t equals = svg.find("=\"", end);
            const std::size_t closing = svg.find('"', equals + 2);
            // An attribute without a quoted value to be found ends the scan: the tags before it
            // are returned, the current one is not.
            if (equals == std::string::npos || closing == std::string::npos)
                return tags;
            tag.attributes[svg.substr(end, equals - end)] =
                svg.substr(equals + 2, closing - equals - 2);
            end = closing + 1;
        }
        const std::size_t next = svg.find('<', end);
        if (end < svg.size())
            tag.textAfter = svg.substr(end + 1, next == std::string::npos ? std::string::npos
                                                                          : next - end - 1);
        tags.push_back(std::move(tag));
        at = next;
    }
    return tags;
}

std::vector<SvgTag> tagsOfClass(const std::string &svg, const std::string &className)
{
    std::vector<SvgTag> found;
    for (SvgTag &tag : svgTags(svg)) {
        if (tag.hasClass(className))
            found.push_back(std::move(tag));
    }
    return found;
}

// Gives 0 when no tag has the class, and throws when one of them lacks the attribute or holds no
// number.
uint64_t dataCountSum(const std::string &svg, const std::string &className)
{
    uint64_t sum = 0;
    for (const SvgTag &tag : tagsOfClass(svg, className))
        sum += std::stoull(tag.attributes.at("data-count"));
    return sum;
}
