// The main of every test executable: the tests run in a second process of the
// same program on a desktop of its own, whose exit code this one returns.
#include "CTestDesktop.h"
#include "CTestWatchdog.h"

#include <gtest/gtest.h>

namespace
{
// The watchdog watches from the program's start, before every other static
// object of the program is made.
struct CWatchFromStart
{
    CWatchFromStart() { CTestWatchdog::Start(); }
} g_watchFromStart __attribute__((init_priority(101)));
} // namespace

int main(int argc, char** argv)
{
    if (!CTestDesktop::IsOwnDesktop())
        return CTestDesktop::RunOnOwnDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    CTestWatchdog::Install();
    return RUN_ALL_TESTS();
}
