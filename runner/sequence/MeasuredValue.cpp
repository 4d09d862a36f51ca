#include "MeasuredValue.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>

namespace {

// A call's time is shown to the microsecond, as everywhere else.
constexpr int CallTimeDecimals = 3;

// The decimals of NUMBER written in the fewest digits that read back as it:
// 0.001 implies 3, 0.25 implies 2, 1000 none.
int decimalsOf(double number)
{
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
    const std::string_view digits(text, written.ptr);
    const std::size_t point = digits.find('.');
    return point == std::string_view::npos ? 0 : int(digits.size() - point - 1);
}

int rawDecimals(const ExpectationKey &key, const KeyValue &raw)
{
    switch (key.form) {
    case KeyForm::ShownLimit: {
        const std::size_t point = raw.shown.find('.');
        return point == std::string_view::npos ? 0 : int(raw.shown.size() - point - 1);
    }
    case KeyForm::CallTimeMax: return CallTimeDecimals;
    case KeyForm::CellLimit:
    case KeyForm::StatusBits:
    case KeyForm::ShownText:
    case KeyForm::FailedMax: break;
    }
    return 0;
}

} // namespace

std::string measurementName(const ExpectationKey &key, const Measurement &measurement)
{
    return measurement.name.empty() ? std::string(key.name) : measurement.name;
}

std::string measurementUnit(const ExpectationKey &key, const Measurement &measurement)
{
    return key.form == KeyForm::CallTimeMax ? "ms" : measurement.unit;
}

MeasuredValue measuredValue(const ExpectationKey &key, const Measurement &measurement,
                            const LibraryExchange &exchange)
{
    const KeyValue raw = key.value(exchange);
    // Only a cell is signed; a rendering's number, which may lie far beyond
    // 32 bits, is taken as it reads, whatever a log says of it.
    const double number
        = measurement.isSigned && key.form == KeyForm::CellLimit
              ? double(static_cast<int32_t>(static_cast<uint32_t>(raw.number)))
              : raw.number;
    return {number * measurement.scale.value_or(1) + measurement.offset.value_or(0),
            rawDecimals(key, raw)};
}

int shownDecimals(const Measurement &measurement, int rawDecimals)
{
    if (measurement.decimals)
        return *measurement.decimals;
    int decimals = rawDecimals + (measurement.scale ? decimalsOf(*measurement.scale) : 0);
    if (measurement.offset)
        decimals = std::max(decimals, decimalsOf(*measurement.offset));
    return std::min(decimals, MostDecimals);
}

int impliedDecimals(const ExpectationKey &key, const Measurement &measurement)
{
    return shownDecimals(measurement, rawDecimals(key, KeyValue{}));
}

std::string shownValue(const ExpectationKey &key, const Measurement &measurement,
                       const LibraryExchange &exchange)
{
    const MeasuredValue measured = measuredValue(key, measurement, exchange);
    if (measurement.scaled() || measurement.decimals || key.form == KeyForm::CallTimeMax)
        return fixedText(measured.value, shownDecimals(measurement, measured.rawDecimals));
    const KeyValue raw = key.value(exchange);
    if (key.form == KeyForm::ShownLimit)
        return std::string(raw.shown);
    const auto cell = static_cast<uint32_t>(raw.number);
    return measurement.isSigned ? std::to_string(static_cast<int32_t>(cell))
                                : NumberText::unsignedDecimal(cell);
}

std::string fixedText(double value, int decimals)
{
    // A log read back may give any number of decimals; a sequence file
    // gives 0 to MostDecimals, which the room here holds for any double.
    decimals = std::clamp(decimals, 0, MostDecimals);
    char text[400];
    const auto written
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string shown(text, written.ptr);
    if (shown.starts_with('-') && shown.find_first_not_of("0.", 1) == std::string::npos)
        shown.erase(0, 1);
    return shown;
}
