#pragma once

#include <string>
#include <string_view>

// UTF-8 text as XML 1.0 character data or an attribute value, whichever
// characters it holds. Markup characters become entities; tab, line feed
// and carriage return become character references, which parsers keep
// as they are even in attributes. The characters XML 1.0 cannot hold at all
// (the other C0 controls, U+FFFE, U+FFFF) are written visibly as "\u0001".
std::string xmlEscaped(std::string_view text);
