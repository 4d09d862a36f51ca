#pragma once

#include "Morv2744.h"
#include "StandinCodes.h"

#include <gtest/gtest.h>

#include <cstdint>

// A test that runs inside an open session of the simulated library and
// closes it afterwards, so the next test starts with the library closed.
class OpenSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MORV2744_Init(&handle), standin::Success); }

    void TearDown() override
    {
        if (handle != 0)
            MORV2744_Done(&handle);
    }

    uint32_t handle = 0;
};
