// Texts in the JUnit XML: whatever characters the library or the sequence
// file holds, the document stays well-formed XML 1.0 and says what they were.

#include "XmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(XmlText, EscapesMarkupAndKeepsEveryCharacterXmlCanHold)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a < b && c > \"d\" 'e'", "a &lt; b &amp;&amp; c &gt; &quot;d&quot; &apos;e&apos;"},
        {"&amp;", "&amp;amp;"},
        {"tab\tline\nreturn\r", "tab&#9;line&#10;return&#13;"},
        {"Měřidlo \xC2\x85 \x7F", "Měřidlo \xC2\x85 \x7F"},
        {"]]>", "]]&gt;"},
    };
    for (const auto &[text, escaped] : cases)
        EXPECT_EQ(xmlEscaped(text), escaped) << text;
}

// XML 1.0 has no way to hold these, not even as character references: they
// are written visibly rather than dropped or left to break the document.
TEST(XmlText, WritesWhatXmlCannotHoldVisibly)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\0b", 3), "a\\u0000b"},
        {"\x01\x08\x0B\x0C\x0E\x1F", "\\u0001\\u0008\\u000B\\u000C\\u000E\\u001F"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x\\uFFFEy\\uFFFFz"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"\xEF\xBF", "\xEF\xBF"},
    };
    for (const auto &[text, escaped] : cases)
        EXPECT_EQ(xmlEscaped(text), escaped) << escaped;
}

} // namespace
