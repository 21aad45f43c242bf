// The watchdog names a hung test, prints where its threads stand and fails
// the run, instead of leaving ctest to kill a silent process.
#include <windows.h>
#include "StartTestProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
// This program started again with the given arguments and environment
// setting: the process and the reading end of its output.
struct CSelfRun
{
    HANDLE hProcess = nullptr;
    HANDLE hRead = nullptr;
    const char* pszFailure = nullptr;
};

CSelfRun StartSelf(const std::wstring& arguments, const wchar_t* pszVariable, const wchar_t* pszValue)
{
    CSelfRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE hWrite = nullptr;
    if (!::CreatePipe(&run.hRead, &hWrite, &inherit, 0))
    {
        run.pszFailure = "(no pipe)";
        return run;
    }
    ::SetHandleInformation(run.hRead, HANDLE_FLAG_INHERIT, 0);

    wchar_t szExe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(szExe) + L"\" " + arguments;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    ::SetEnvironmentVariableW(pszVariable, pszValue);
    // The probe runs the tests it names whichever share of the tests this run has.
    ::SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
    ::SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);
    const BOOL started =
        StartTestProcess(szExe, &commandLine[0], TRUE, 0, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(pszVariable, nullptr);
    // Closed before another probe starts, which would inherit it otherwise.
    ::CloseHandle(hWrite);
    if (!started)
    {
        ::CloseHandle(run.hRead);
        run.hRead = nullptr;
        run.pszFailure = "(not started)";
        return run;
    }
    ::CloseHandle(pi.hThread);
    run.hProcess = pi.hProcess;
    return run;
}

// How long a probe may take before the test gives up on it: far beyond the
// watchdog's limit, as the stacks it prints can take many seconds on a busy
// machine; the time the watchdog took to name a hang is read from what it
// printed instead.
const DWORD kProbeBackstopMs = 120000;

// How long the output pipe may stay open after the probe ended: a process it
// left behind holding the pipe is a fault of its own, not a reason to wait.
const DWORD kPipeAfterEndMs = 10000;

// What the run printed, once it has ended or the backstop ended it; its exit
// code goes to dwExitCode. The output is read while the run goes on, so that
// a full pipe never holds it up; it is polled, so that a pipe that is never
// closed cannot hold up the test either.
std::string FinishSelf(CSelfRun& run, DWORD& dwExitCode, DWORD pipeAfterEndMs = kPipeAfterEndMs)
{
    if (run.pszFailure)
        return run.pszFailure;
    std::string output;
    std::string failure;
    const ULONGLONG start = ::GetTickCount64();
    ULONGLONG endedAt = 0;
    for (;;)
    {
        DWORD cbAvailable = 0;
        if (!::PeekNamedPipe(run.hRead, nullptr, 0, nullptr, &cbAvailable, nullptr))
            break; // every writer has closed it
        if (cbAvailable > 0)
        {
            char buffer[4096];
            DWORD cb = 0;
            if (!::ReadFile(run.hRead, buffer, sizeof(buffer), &cb, nullptr))
                break;
            output.append(buffer, cb);
            continue;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (endedAt == 0 && ::WaitForSingleObject(run.hProcess, 0) == WAIT_OBJECT_0)
            endedAt = now;
        if (endedAt == 0 && now - start >= kProbeBackstopMs)
        {
            ::TerminateProcess(run.hProcess, 99);
            ::WaitForSingleObject(run.hProcess, INFINITE);
            failure = "(still running " + std::to_string(kProbeBackstopMs / 1000) + " s after it started; ended) ";
            endedAt = now;
        }
        if (endedAt != 0 && now - endedAt >= pipeAfterEndMs)
        {
            failure += "(output pipe still held " + std::to_string(pipeAfterEndMs / 1000) +
                       " s after the probe ended) ";
            break;
        }
        ::Sleep(20);
    }
    ::CloseHandle(run.hRead);
    ::GetExitCodeProcess(run.hProcess, &dwExitCode);
    ::CloseHandle(run.hProcess);
    return failure + output;
}

// The seconds the watchdog says it waited, from the number between pszBefore
// and pszAfter in what it printed; -1 when it printed no such line.
long ReportedSeconds(const std::string& output, const char* pszBefore, const char* pszAfter)
{
    for (size_t at = output.find(pszBefore); at != std::string::npos; at = output.find(pszBefore, at + 1))
    {
        const size_t number = at + std::strlen(pszBefore);
        size_t end = number;
        while (end < output.size() && output[end] >= '0' && output[end] <= '9')
            end++;
        if (end > number && output.compare(end, std::strlen(pszAfter), pszAfter) == 0)
            return std::stol(output.substr(number, end - number));
    }
    return -1;
}

// The watchdog named the hang once its limit had passed. The upper edge is
// coarse on purpose: it catches a clock that was not reset for the step, or a
// watchdog that waits far past its limit, not the latency of a busy machine.
void ExpectNamedAtLimit(const std::string& output, const char* pszBefore, const char* pszAfter, long limit)
{
    const long seconds = ReportedSeconds(output, pszBefore, pszAfter);
    EXPECT_GE(seconds, limit) << output;
    EXPECT_LE(seconds, limit + 30) << output;
}

// Runs this program again and returns what it printed.
std::string RunSelf(const std::wstring& arguments, const wchar_t* pszVariable, const wchar_t* pszValue,
                    DWORD& dwExitCode)
{
    CSelfRun run = StartSelf(arguments, pszVariable, pszValue);
    return FinishSelf(run, dwExitCode);
}
} // namespace

// Never ends; run only in the child process of the test below.
TEST(WatchdogTarget, DISABLED_HangsForever)
{
    ::Sleep(INFINITE);
}

TEST(Watchdog, NamesAHungTestPrintsTheThreadsStacksAndFailsTheRun)
{
    DWORD dwExitCode = 0;
    const std::string output =
        RunSelf(L"--gtest_filter=WatchdogTarget.DISABLED_HangsForever --gtest_also_run_disabled_tests",
                L"TEST_WATCHDOG_SECONDS", L"2", dwExitCode);
    EXPECT_EQ(3u, dwExitCode) << output;
    ExpectNamedAtLimit(output, "test watchdog: WatchdogTarget.DISABLED_HangsForever has run for ",
                       " s; the threads' stacks follow", 2);
    // The hung thread's stack reaches down into this program's own code.
    EXPECT_NE(std::string::npos, output.find("test_main_tests.exe+0x")) << output;
    EXPECT_NE(std::string::npos, output.find("test watchdog: ending the tests")) << output;
}

TEST(Watchdog, LeavesTestsThatEndInTimeAlone)
{
    DWORD dwExitCode = 99;
    const std::string output =
        RunSelf(L"--gtest_filter=WatchdogTarget.DISABLED_Quick* --gtest_also_run_disabled_tests",
                L"TEST_WATCHDOG_SECONDS", L"2", dwExitCode);
    EXPECT_EQ(0u, dwExitCode) << output;
    EXPECT_EQ(std::string::npos, output.find("test watchdog")) << output;
}

// A suite whose set-up never ends: the program hangs outside any test.
class WatchdogHangingSuite : public ::testing::Test
{
public:
    static void SetUpTestSuite() { ::Sleep(INFINITE); }
};
TEST_F(WatchdogHangingSuite, DISABLED_NeverStarts)
{
}

// Leaves the program a step on its way out that never ends.
TEST(WatchdogTarget, DISABLED_HangsAtExit)
{
    std::atexit([] { ::Sleep(INFINITE); });
}

TEST(WatchdogTarget, DISABLED_Ends)
{
}

TEST(Watchdog, NamesAProgramHungOutsideItsTestsAndFailsTheRun)
{
    const struct
    {
        const wchar_t* pszFilter;
        const char* pszSays; // before the seconds
        const char* pszThen; // after them
    } cases[] = {
        {L"WatchdogHangingSuite.*", "test watchdog: the first test has not started after ",
         " s; the threads' stacks follow"},
        {L"WatchdogTarget.DISABLED_Ends:WatchdogHangingSuite.*", "test watchdog: no test has started in the ",
         " s since WatchdogTarget.DISABLED_Ends ended; the threads' stacks follow"},
        {L"WatchdogTarget.DISABLED_HangsAtExit", "test watchdog: the program has not ended ",
         " s after its last test; the threads' stacks follow"},
    };
    // The probes run side by side.
    CSelfRun runs[3];
    for (size_t i = 0; i < 3; i++)
        runs[i] = StartSelf(std::wstring(L"--gtest_filter=") + cases[i].pszFilter + L" --gtest_also_run_disabled_tests",
                            L"TEST_WATCHDOG_SECONDS", L"1");
    for (size_t i = 0; i < 3; i++)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.pszSays);
        DWORD dwExitCode = 0;
        const std::string output = FinishSelf(runs[i], dwExitCode);
        EXPECT_EQ(3u, dwExitCode) << output;
        ExpectNamedAtLimit(output, c.pszSays, c.pszThen, 1);
        EXPECT_NE(std::string::npos, output.find("test_main_tests.exe+0x")) << output;
        EXPECT_NE(std::string::npos, output.find("test watchdog: ending the tests")) << output;
    }
}

// Three short tests whose total outlasts the limit: the limit is per test.
TEST(WatchdogTarget, DISABLED_Quick1)
{
    ::Sleep(900);
}
TEST(WatchdogTarget, DISABLED_Quick2)
{
    ::Sleep(900);
}
TEST(WatchdogTarget, DISABLED_Quick3)
{
    ::Sleep(900);
}

// A program whose start hangs before its main (a static object's constructor
// waiting for something that never comes): also outside any test.
namespace
{
struct CHangsAtStart
{
    CHangsAtStart()
    {
        if (std::getenv("WATCHDOG_PROBE_HANG_AT_START"))
            ::Sleep(INFINITE);
    }
} g_hangsAtStart;

// The tests' process, started on its desktop by another, hung in the loader
// before any of the program's own code runs: only the starting process, on
// the shared desktop, can name it.
void NTAPI HangInLoader(PVOID, DWORD dwReason, PVOID)
{
    if (dwReason != DLL_PROCESS_ATTACH || !::GetEnvironmentVariableW(L"WATCHDOG_PROBE_HANG_IN_LOADER", nullptr, 0))
        return;
    wchar_t szDesktop[64] = L"";
    ::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, szDesktop, sizeof(szDesktop),
                                nullptr);
    if (_wcsicmp(szDesktop, L"Default") != 0)
        ::Sleep(INFINITE);
}
} // namespace
extern "C" __attribute__((section(".CRT$XLW"), used)) const PIMAGE_TLS_CALLBACK g_hangInLoader = HangInLoader;

TEST(Watchdog, NamesAProgramHungBeforeItsMain)
{
    ::SetEnvironmentVariableW(L"WATCHDOG_PROBE_HANG_AT_START", L"1");
    CSelfRun run = StartSelf(L"--gtest_filter=WatchdogTarget.DISABLED_Ends --gtest_also_run_disabled_tests",
                             L"TEST_WATCHDOG_SECONDS", L"1");
    ::SetEnvironmentVariableW(L"WATCHDOG_PROBE_HANG_AT_START", nullptr);
    ASSERT_EQ(nullptr, run.pszFailure);
    DWORD dwExitCode = 0;
    const std::string output = FinishSelf(run, dwExitCode);
    EXPECT_EQ(3u, dwExitCode) << output;
    ExpectNamedAtLimit(output, "test watchdog: the program has not reached its main after ",
                       " s; the threads' stacks follow", 1);
    EXPECT_NE(std::string::npos, output.find("test_main_tests.exe+0x")) << output;
}

// The program started as ctest starts it, from the shared desktop: it starts
// its tests on a desktop of their own, whose process hangs before it can
// watch itself; the start itself may outlast the limit (a busy machine), and
// nothing of it may be left running, holding the pipe, when the program ends.
TEST(Watchdog, NamesTestsHungBeforeTheyWatchThemselves)
{
    const struct
    {
        const wchar_t* pszProbe; // the variable that shapes the start, or none
        const char* pszName;
    } cases[] = {
        {nullptr, "a start in time"},
        {L"WATCHDOG_PROBE_SLOW_START", "a slow start"},
        {L"WATCHDOG_PROBE_HUNG_START", "a start that never returns"},
    };
    const size_t count = sizeof(cases) / sizeof(cases[0]);
    const char kStartNeverReturned[] = "test watchdog: starting the tests has not returned after 1 s more; "
                                       "ending anyway";
    // The probes run side by side.
    CSelfRun runs[count];
    std::thread starter([&] {
        // (Made again when no one holds it any more.)
        HDESK hDefault = ::CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (!hDefault || !::SetThreadDesktop(hDefault))
        {
            ADD_FAILURE() << "cannot enter the shared desktop, error " << ::GetLastError();
            for (CSelfRun& run : runs)
                run.pszFailure = "(not started)";
            return;
        }
        ::SetEnvironmentVariableW(L"WATCHDOG_PROBE_HANG_IN_LOADER", L"1");
        for (size_t i = 0; i < count; i++)
        {
            if (cases[i].pszProbe)
                ::SetEnvironmentVariableW(cases[i].pszProbe, L"1");
            // Only a start that never returns is cut short: a slow one is waited for.
            const bool hung = i == count - 1;
            if (hung)
                ::SetEnvironmentVariableW(L"TEST_WATCHDOG_START_SECONDS", L"1");
            runs[i] = StartSelf(L"--gtest_filter=WatchdogTarget.DISABLED_Ends --gtest_also_run_disabled_tests",
                                L"TEST_WATCHDOG_SECONDS", L"1");
            if (hung)
                ::SetEnvironmentVariableW(L"TEST_WATCHDOG_START_SECONDS", nullptr);
            if (cases[i].pszProbe)
                ::SetEnvironmentVariableW(cases[i].pszProbe, nullptr);
        }
        ::SetEnvironmentVariableW(L"WATCHDOG_PROBE_HANG_IN_LOADER", nullptr);
    });
    starter.join();
    for (size_t i = 0; i < count; i++)
    {
        SCOPED_TRACE(cases[i].pszName);
        ASSERT_EQ(nullptr, runs[i].pszFailure);
        DWORD dwExitCode = 0;
        const std::string output = FinishSelf(runs[i], dwExitCode);
        EXPECT_EQ(3u, dwExitCode) << output;
        ExpectNamedAtLimit(output, "test watchdog: the tests have not started on their desktop after ",
                           " s; ending them", 1);
        EXPECT_EQ(i == count - 1, output.find(kStartNeverReturned) != std::string::npos) << output;
    }
}

// Leaves another run of this program behind, holding this one's output for a
// few seconds after it has ended.
TEST(WatchdogTarget, DISABLED_LeavesAProcessHoldingItsOutput)
{
    wchar_t szExe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(szExe) +
                               L"\" --gtest_filter=WatchdogTarget.DISABLED_HangsForever --gtest_also_run_disabled_tests";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    // The test that looks at this ends it; failing that, its own watchdog does.
    ::SetEnvironmentVariableW(L"TEST_WATCHDOG_SECONDS", L"10");
    ASSERT_TRUE(StartTestProcess(szExe, &commandLine[0], TRUE, 0, nullptr, &si, &pi));
    std::printf("left process %lu behind\n", pi.dwProcessId);
    std::fflush(stdout);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

TEST(Watchdog, ProbeFailsWhenItsOutputIsHeldAfterItEnded)
{
    CSelfRun run = StartSelf(L"--gtest_filter=WatchdogTarget.DISABLED_LeavesAProcessHoldingItsOutput "
                             L"--gtest_also_run_disabled_tests",
                             L"TEST_WATCHDOG_SECONDS", L"10");
    DWORD dwExitCode = 99;
    const std::string output = FinishSelf(run, dwExitCode, 1000);
    EXPECT_EQ(0u, dwExitCode) << output;
    EXPECT_EQ(0u, output.find("(output pipe still held 1 s after the probe ended)")) << output;
    // Nothing of the probe outlives the test.
    const size_t at = output.find("left process ");
    ASSERT_NE(std::string::npos, at) << output;
    const DWORD dwLeft = std::strtoul(output.c_str() + at + std::strlen("left process "), nullptr, 10);
    HANDLE hLeft = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwLeft);
    ASSERT_NE(nullptr, hLeft) << output;
    ::TerminateProcess(hLeft, 1);
    ::WaitForSingleObject(hLeft, INFINITE);
    ::CloseHandle(hLeft);
}
