// What the form's layout says of the controls' look, which both windows
// draw from it, held against the window as it is to be laid out.

#include "StoredLayout.h"

#include "../layout/ExpectedLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

using Channels = std::optional<std::array<int, 3>>;

Channels channels(const std::optional<Rgb> &colour)
{
    if (!colour)
        return std::nullopt;
    return std::array<int, 3>{colour->red, colour->green, colour->blue};
}

// The layout's pixels are those of a screen of 96 pixels per inch, and a
// point is a 72nd of an inch.
TEST(ControlLook, EveryControlWritesInEightPointMsSansSerif)
{
    EXPECT_STREQ(FontFace, ExpectedLayout::FontFace);
    EXPECT_EQ(FontPixelSize, std::lround(ExpectedLayout::FontPoints * 96 / 72.0));
}

TEST(ControlLook, ValueLabelsWriteInBlueAndPanelsStandOnWhite)
{
    ASSERT_EQ(ControlTable.size(), ExpectedLayout::Controls.size());
    for (std::size_t index = 0; index < ControlTable.size(); ++index) {
        const ExpectedLayout::Control &expected = ExpectedLayout::Controls[index];
        SCOPED_TRACE(expected.name);
        const KindColours colours = kindColours(ControlTable[index].kind);
        const bool valueLabel = expected.kind == ExpectedLayout::Kind::ValueLabel;
        const bool panel = expected.kind == ExpectedLayout::Kind::Panel;
        EXPECT_EQ(channels(colours.text),
                  valueLabel ? Channels(ExpectedLayout::ValueLabelText) : std::nullopt);
        EXPECT_EQ(channels(colours.background),
                  panel ? Channels(ExpectedLayout::PanelBackground) : std::nullopt);
    }
}

} // namespace
