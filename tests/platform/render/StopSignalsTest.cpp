// SPDX-License-Identifier: MIT
// SIGINT and SIGTERM, while StopSignals lives, are counted instead of ending the process; once it
// has gone, the handlers before it are back.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/render/StopSignals.hpp"

namespace cl {
namespace {

volatile std::sig_atomic_t earlier = 0;
extern "C" void EarlierHandler(int) {
    earlier = earlier + 1;
}

TEST(StopSignals, CountsInterruptsAndTerminationsWhileAliveAndPutsTheOldHandlersBack) {
    const auto previousInt = std::signal(SIGINT, EarlierHandler);
    const auto previousTerm = std::signal(SIGTERM, EarlierHandler);
    {
        StopSignals signals;
        EXPECT_EQ(StopSignals::received(), 0);
        std::raise(SIGINT);
        std::raise(SIGTERM);
        EXPECT_EQ(StopSignals::received(), 2);
        EXPECT_EQ(earlier, 0);
    }
    std::raise(SIGTERM);
    EXPECT_EQ(earlier, 1);
    {
        StopSignals again;
        EXPECT_EQ(StopSignals::received(), 0);  // each counts from its own start
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

}  // namespace
}  // namespace cl
