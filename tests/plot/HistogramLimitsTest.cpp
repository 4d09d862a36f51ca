/*
 * Checks how a histogram shows a low and a high limit: as a line where the axis reaches it, or as
 * words in the legend where it lies too far off. A row's limits first shape the axis and are then
 * set on the histogram, which is drawn to SVG and read back as two lists, the lines and the
 * legend's texts. Both are compared whole, so a missing, extra or reordered entry fails.
 */
#include "SvgPlot.h"

#include "SvgTags.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LimitsCase {
    const char *name;
    std::optional<double> low, high;
    std::vector<std::string> drawn;    // data-limit of the lines, in order
    std::vector<std::string> legend;   // the legend's texts
};

void PrintTo(const LimitsCase &row, std::ostream *out)
{
    *out << row.name;
}

// Units' means of 11.9 to 12.1 in bins of 0.01, the axis from 11.9 to 12.1.
Histogram histogramWith(const LimitsCase &row)
{
    std::vector<std::pair<double, uint64_t>> values;
    for (int i = 0; i <= 20; ++i)
        values.push_back({11.9 + 0.01 * i, uint64_t(1 + i % 4)});
    std::vector<double> limits;
    // An unset limit is left out, so the axis is not asked to reach for it.
    for (const auto &limit : {row.low, row.high})
        if (limit)
            limits.push_back(*limit);
    Histogram histogram = readableHistogramReaching(values, 0.01, limits);
    histogram.id = "measurement-histogram";
    histogram.low = row.low;
    histogram.high = row.high;
    return histogram;
}

// The values span 0.2: 11.85 lies 0.05 below them, 5 lies 6.9 below. LowFarOff still expects the
// plural "limits" over its single line, as two limits are set.
const LimitsCase cases[] = {
    {"BothNear", 11.85, 12.15, {"low", "high"}, {"limits"}},
    {"HighAlone", std::nullopt, 12.15, {"high"}, {"limit"}},
    // A limit far off would squeeze the bars: told, with its side.
    {"LowFarOff", 5, 12.15, {"high"}, {"limits", "low 5, \u2190 below the axis"}},
    {"BothFarOff", 5, 20, {}, {"low 5, \u2190 below the axis", "high 20, beyond the axis \u2192"}},
    {"None", std::nullopt, std::nullopt, {}, {}},
};

class HistogramLimits : public testing::TestWithParam<LimitsCase> {};

TEST_P(HistogramLimits, NearOnesDrawnAsLinesFarOnesToldWithTheirSide)
{
    const LimitsCase &row = GetParam();
    const std::string svg = svgHistogram(histogramWith(row));
    std::vector<std::string> drawn;
    for (const SvgTag &tag : tagsOfClass(svg, "limit"))
        drawn.push_back(tag.attributes.at("data-limit"));
    EXPECT_EQ(drawn, row.drawn);
    std::vector<std::string> legend;
    // The tags come as a flat list, so the legend is taken to last from its own g tag to the next
    // g tag.
    bool inLegend = false;
    for (const SvgTag &tag : svgTags(svg)) {
        if (tag.name == "g")
            inLegend = tag.hasClass("legend");
        else if (inLegend && tag.name == "text")
            legend.push_back(tag.textAfter);
    }
    EXPECT_EQ(legend, row.legend);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistogramLimits, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
