#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The start tags of an SVG text as the tests read them: name and attributes,
// the attributes' values as written (entities not decoded), and the text
// that follows up to the next tag.
struct SvgTag {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string textAfter;

    bool hasClass(const std::string &className) const;
};

std::vector<SvgTag> svgTags(const std::string &svg);
std::vector<SvgTag> tagsOfClass(const std::string &svg, const std::string &className);
// The sum of the data-count attributes of the tags of CLASS_NAME.
uint64_t dataCountSum(const std::string &svg, const std::string &className);
