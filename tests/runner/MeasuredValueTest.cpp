// A measured key's value in an exchange: a cell signed where its
// measurement says so, a rendering's number as it reads, however far beyond
// 32 bits, whatever a crafted log says of it.

#include "MeasuredValue.h"

#include <gtest/gtest.h>

namespace {

LibraryExchange sendReplying(std::array<uint32_t, 4> reply, std::string real)
{
    LibraryExchange exchange;
    exchange.entry = LibraryCall::Send;
    exchange.reply = {reply[0], reply[1], reply[2], reply[3]};
    exchange.shown.real = std::move(real);
    return exchange;
}

TEST(MeasuredValue, TakesASignedCellAsItsTwosComplement)
{
    const LibraryExchange exchange = sendReplying({0xFFFFFF29, 0, 0, 0}, "0");
    Measurement signedTenths;
    signedTenths.isSigned = true;
    signedTenths.scale = 0.1;
    EXPECT_DOUBLE_EQ(
        measuredValue(ExpectationKeys[expectationKey("d1")], signedTenths, exchange).value, -21.5);
    EXPECT_DOUBLE_EQ(
        measuredValue(ExpectationKeys[expectationKey("d1")], Measurement{}, exchange).value,
        4294967081.0);
}

TEST(MeasuredValue, TakesARenderingAsItReadsBeyondThirtyTwoBits)
{
    const ExpectationKey &real = ExpectationKeys[expectationKey("real")];
    for (const char *shown : {"2.181967E+69", "-123.45", "4294967296"}) {
        SCOPED_TRACE(shown);
        const LibraryExchange exchange = sendReplying({0, 0, 0, 0}, shown);
        const double expected = std::stod(shown);
        EXPECT_DOUBLE_EQ(measuredValue(real, Measurement{}, exchange).value, expected);
        // A log may say "signed" of any key; the sequence file never lets
        // a rendering be signed.
        Measurement saidSigned;
        saidSigned.isSigned = true;
        EXPECT_DOUBLE_EQ(measuredValue(real, saidSigned, exchange).value, expected);
    }
}

// What a log read back says of decimals need not be what a sequence file
// allows: a value is shown with no fewer than none and no more than nine.
TEST(MeasuredValue, IsShownWithDecimalsHeldToTheirRange)
{
    EXPECT_EQ(fixedText(1.25, -3), "1");
    EXPECT_EQ(fixedText(1.0 / 3, 1000000), "0.333333333");
    // The sign, 301 digits, the point and nine decimals.
    EXPECT_EQ(fixedText(-1e300, 2000000000).size(), 1u + 301 + 1 + 9);
}

} // namespace
