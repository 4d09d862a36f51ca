#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A part of a text read as UTF-8: a whole sequence (one code point), or the
// longest beginning of one that cannot go on, at least one byte, which a
// reader replaces by one U+FFFD, as Unicode recommends and Python's decoder
// does ("\xE2\x82" is one U+FFFD, "\xC0\xAF" two: C0 begins no sequence).
struct Utf8Part
{
    std::size_t length;
    bool whole;
};

// The part of TEXT that begins at AT, which must be within it.
Utf8Part utf8PartAt(std::string_view text, std::size_t at);

// Whether every part of TEXT is a whole sequence.
bool isValidUtf8(std::string_view text);

// TEXT with each part that is not a whole sequence replaced by one U+FFFD:
// a text typed in another encoding (a Latin-2 terminal's "Jiří") shown in
// a file that must be UTF-8.
std::string validUtf8(std::string_view text);
