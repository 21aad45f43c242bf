// Makes a hung test speak: when one test runs far longer than any test
// should, or the program goes as long outside its tests (on its way to its
// main, before the first test, between two, after the last on its way out),
// the watchdog says where it stands, prints the stack of every thread of the
// process and ends the tests with a failure, long before ctest's time-out
// would kill them without a word. The process that starts the tests on their
// desktop is held to the same limit until the tests' process says it watches
// itself. A long run of tests that each end in time is left alone.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

class CTestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // Starts watching the program, before its other static objects are made
    // (a hang in one of them is named too), and tells the process that started
    // this one, if it waits for that, that this one now watches itself. The
    // limit is taken from TEST_WATCHDOG_SECONDS when set (0 turns the watchdog off).
    static void Start();

    // Watches the tests of this process, from the program's main.
    static void Install();

    // The process that starts the tests on their desktop: the event to hand to
    // the tests' process, which it sets once it watches itself (null when
    // nothing is watched); until then this process is held to the limit.
    static HANDLE ExpectTestProcess();
    // Around starting the tests' process and putting it in the job that ends
    // it with this one: a watchdog that ends this process in between waits
    // for the start to finish, so no started tests' process is left outside
    // the job, holding the caller's pipes.
    static void StartingTestProcess();
    static void TestProcessInJob();
    // The tests' process watches itself: this one waits for it without limit.
    static void TestProcessWatched();
    // The tests' process has ended: this one is on its way out.
    static void TestProcessEnded();

    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override;

    // Prints the stack of every thread but the caller's to stderr.
    static void PrintThreadStacks();
};
