/*
 * Checks that a logged line can be found later by part of its text, even with echo off.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using veltrane::Log;

TEST(Log, KeepsLinesForLaterChecks) {
    Log::set_echo(false);
    Log::clear();
    Log::line("run_count 3");
    EXPECT_TRUE(Log::contains("run_count"));
    EXPECT_FALSE(Log::contains("comp running"));
}
