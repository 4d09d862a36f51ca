/*
 * Compares files by identity, not by the spelling of their paths, and stops at the first match;
 * the output's own identity is looked up once, before the others'.
 */
#include "SameFiles.h"

#include "FileByName.h"
#include "QuotedText.h"

std::string sameFileAs(const NamedFile &output, std::span<const NamedFile> others)
{
    const auto identity = fileIdentity(output.path);
    if (!identity)
        return {};
    const std::string named = output.label + " " + quoted(output.path);
    for (const NamedFile &other : others) {
        if (fileIdentity(other.path) != identity)
            continue;
        if (other.input)
            return named + " is " + other.label + " " + quoted(other.path);
        return other.label + " " + quoted(other.path) + " and " + named + " name one file";
    }
    return {};
}
