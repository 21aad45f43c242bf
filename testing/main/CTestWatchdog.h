// Makes a hung test speak: when one test runs far longer than any test
// should, or the program goes as long outside its tests (before the first,
// between two, after the last on its way out), the watchdog says where it
// stands, prints the stack of every thread of the process and ends the tests
// with a failure, long before ctest's time-out would kill them without a word.
// A long run of tests that each end in time is left alone.
#pragma once
#include <gtest/gtest.h>

class CTestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // Starts watching the tests of this process. The limit is taken from
    // TEST_WATCHDOG_SECONDS when set (0 turns the watchdog off).
    static void Install();

    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override;

    // Prints the stack of every thread but the caller's to stderr.
    static void PrintThreadStacks();
};
