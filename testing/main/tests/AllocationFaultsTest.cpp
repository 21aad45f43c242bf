// The allocation-failure sweep counts what each run keeps for as long as a
// test program runs, and forgives only what the runtime keeps for good.
#include "AllocationFaults.h"
#include "EachAllocationFails.h"
#include "StartTestProcess.h"

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Called through pointers: the compiler drops a block that is freed unused.
void* (*volatile Malloc)(size_t) = std::malloc;
void* (*volatile Realloc)(void*, size_t) = std::realloc;
void (*volatile Free)(void*) = std::free;

// Blocks a run may hold at once (more than the sweep's table counts).
const int kBurst = 60000;

// One C block made while armed and kept past Disarm: the change in Live.
long CountOfAKeptCBlock()
{
    const long nBefore = AllocationFaults::Live();
    AllocationFaults::Arm(-1);
    void* p = Malloc(24);
    AllocationFaults::Disarm();
    const long nKept = AllocationFaults::Live() - nBefore;
    Free(p);
    return nKept;
}

void** g_ppBurst = nullptr;   // room for the burst, made unarmed

// Holds a burst of C blocks at once in the first armed run whose first
// allocation goes through, then frees them.
void BurstOnce()
{
    static int s_nThrough = 0;
    void* p = Malloc(8);
    if (p == nullptr)
        return;
    Free(p);
    if (++s_nThrough != 2)
        return;
    for (int i = 0; i < kBurst; i++)
        g_ppBurst[i] = Malloc(8);
    for (int i = 0; i < kBurst; i++)
        Free(g_ppBurst[i]);
}

// The first failure fills a cache of the program's own, which is kept for
// good: a leak of that run, though the same failure again keeps nothing.
void* g_pCache = nullptr;
void FillsACacheOnFailure()
{
    void* p = Malloc(16);
    if (p == nullptr)
    {
        if (g_pCache == nullptr)
            g_pCache = Malloc(64);
        return;
    }
    Free(p);
}

// The first failure touches a thread-local variable, whose storage the
// runtime makes at its first use on the thread and keeps until it ends.
thread_local int t_nFailures = 0;
void TouchesAThreadLocalOnFailure()
{
    void* p = Malloc(16);
    if (p == nullptr)
    {
        t_nFailures++;
        return;
    }
    Free(p);
}

// Five allocations, each a failure point; notes which of them failed, in
// room made before any run.
int g_failedAt[16] = {};
int g_nFailed = 0;

void MakesFive()
{
    for (int k = 0; k < 5; k++)
    {
        void* p = Malloc(8);
        if (!p && g_nFailed < 16)
            g_failedAt[g_nFailed++] = k;
        Free(p);
    }
}
} // namespace

TEST(AllocationFaults, CBlocksAreCountedAfterManyRunsThatFreedTheirs)
{
    EXPECT_EQ(1, CountOfAKeptCBlock());
    // Far more blocks made and freed than the table has slots.
    for (int nRun = 0; nRun < 4; nRun++)
    {
        AllocationFaults::Arm(-1);
        for (int i = 0; i < kBurst; i++)
            Free(Malloc(32));
        AllocationFaults::Disarm();
    }
    EXPECT_EQ(1, CountOfAKeptCBlock()) << "the table went blind";
}

TEST(AllocationFaults, MoreCBlocksAliveThanTheTableHoldsAreToldAndCountingGoesOn)
{
    std::vector<void*> blocks(kBurst);
    const long nUncounted = AllocationFaults::Uncounted();
    AllocationFaults::Arm(-1);
    for (void*& p : blocks)
        p = Malloc(8);
    AllocationFaults::Disarm();
    EXPECT_GT(AllocationFaults::Uncounted(), nUncounted);
    for (void* p : blocks)
        Free(p);
    EXPECT_EQ(1, CountOfAKeptCBlock());

    // A sweep over a run that holds as many says so.
    g_ppBurst = blocks.data();
    EXPECT_NONFATAL_FAILURE(EachAllocationFails(BurstOnce), "went uncounted");
}

TEST(AllocationFaults, AMovedBlockIsCountedOnlyWhenItWasCounted)
{
    // Made before arming: it stays uncounted wherever it moves.
    void* pOld = Malloc(16);
    long nBefore = AllocationFaults::Live();
    AllocationFaults::Arm(-1);
    void* pMoved = Realloc(pOld, 1 << 20);
    AllocationFaults::Disarm();
    EXPECT_EQ(nBefore, AllocationFaults::Live());
    Free(pMoved);

    // Made while armed: still counted once after the move, and not after the free.
    nBefore = AllocationFaults::Live();
    AllocationFaults::Arm(-1);
    pMoved = Realloc(Malloc(16), 1 << 20);
    void* pNew = Realloc(nullptr, 40);
    AllocationFaults::Disarm();
    EXPECT_EQ(nBefore + 2, AllocationFaults::Live());
    Free(pMoved);
    Free(pNew);
    EXPECT_EQ(nBefore, AllocationFaults::Live());
}

TEST(AllocationFaults, TheSweepForgivesWhatTheRuntimeKeepsOnceButNotWhatTheProgramKeeps)
{
    EXPECT_NONFATAL_FAILURE(EachAllocationFails(FillsACacheOnFailure), "1 blocks kept");
    Free(g_pCache);

    // A thread of its own, on which the variable is first used in a failing run.
    HANDLE hThread = ::CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            EachAllocationFails(TouchesAThreadLocalOnFailure);
            return ::testing::Test::HasFailure() ? 1 : 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    EXPECT_FALSE(::testing::Test::HasFailure());
}

TEST(AllocationFaults, TheSharesOfASweepFailEachPointOnceAndAShareWithNoneFails)
{
    for (int nCount : {1, 2, 3, 5})
    {
        SCOPED_TRACE(::testing::Message() << nCount << " shares");
        g_nFailed = 0;
        for (int i = 0; i < nCount; i++)
            EachAllocationFails(MakesFive, nullptr, SweepShare{i, nCount});
        std::vector<int> failed(g_failedAt, g_failedAt + g_nFailed);
        std::sort(failed.begin(), failed.end());
        EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4}), failed);
    }
    // A share past the routine's allocations runs nothing; one outside its
    // sweep would run another's points.
    EXPECT_NONFATAL_FAILURE(EachAllocationFails(MakesFive, nullptr, SweepShare{5, 6}), "fails no allocation");
    EXPECT_NONFATAL_FAILURE(EachAllocationFails(MakesFive, nullptr, SweepShare{4, 4}), "no share of a sweep");
}

namespace
{
// Throws an exception object of its own, whose allocation is a point of the
// sweep like any other.
void ThrowsAndCatches()
{
    void* p = Malloc(8);
    Free(p);
    try
    {
        throw 7;
    }
    catch (int)
    {
    }
}
} // namespace

// The first exception object that cannot be allocated sends the runtime to
// its emergency pool, whose lock the thread library makes then and keeps for
// the rest of the process: only a process that never failed one shows it.
TEST(AllocationFaults, DISABLED_ThrowsInAProcessThatNeverFailedAnExceptionObject)
{
    EachAllocationFails(ThrowsAndCatches);
}

TEST(AllocationFaults, TheSweepForgivesTheLockTheRuntimeMakesForAnExceptionObjectThatCannotBeAllocated)
{
    // The probe runs its one test whichever share of the tests this run has.
    ::SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
    ::SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);
    WCHAR szPath[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strCommand = L"\"" + std::wstring(szPath) +
                              L"\" --gtest_filter=AllocationFaults.DISABLED_ThrowsInAProcessThatNeverFailedAnExceptionObject"
                              L" --gtest_also_run_disabled_tests";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(StartTestProcess(nullptr, &strCommand[0], FALSE, 0, nullptr, &si, &pi));
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExitCode = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_EQ(0u, dwExitCode) << "the sweep in a process of its own failed (its output is above)";
}

namespace
{
struct Probe
{
    volatile int nValue = 7;
};
Probe* volatile g_pProbe = nullptr;
int g_nRead = 0;

// A timer callback that reads the probe: the system swallows an access
// violation there, and the program goes on as if nothing happened.
void CALLBACK ReadsTheProbe(HWND, UINT, UINT_PTR, DWORD)
{
    g_nRead = g_pProbe->nValue;
}

// Runs the callback once, from the message loop.
void ReadTheProbeFromATimer()
{
    g_nRead = 0;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 1, ReadsTheProbe);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0))
    {
        ::DispatchMessageW(&msg);
        if (msg.message == WM_TIMER)
            break;
    }
    ::KillTimer(nullptr, nTimer);
}
} // namespace

TEST(AllocationFaults, AFreedMemoryGuardMakesAReadOfAFreedObjectFaultAndCountsItWhereTheSystemSwallowsIt)
{
    {
        AllocationFaults::FreedMemoryGuard guard;
        g_pProbe = new Probe;
        ReadTheProbeFromATimer();
        EXPECT_EQ(7, g_nRead);
        EXPECT_EQ(0, guard.AccessViolations());
        delete g_pProbe;
        ReadTheProbeFromATimer();
        EXPECT_EQ(1, guard.AccessViolations());
        EXPECT_NE(nullptr, guard.FirstFaultAt());
    }
    // A block made while the guard lived goes as usual after it.
    Probe* pLater;
    {
        AllocationFaults::FreedMemoryGuard guard;
        pLater = new Probe;
    }
    EXPECT_EQ(7, pLater->nValue);
    delete pLater;
}

// A guard keeps the place of a block that went for good, so that nothing
// else lands there, under it or under a later guard. What an ended guard's
// blocks were cut from is decommitted whole once they went, which makes it
// one mapping of the system's again however many blocks went (a program
// whose tests each make a guard would otherwise run out of mappings).
TEST(AllocationFaults, AFreedBlocksPlaceIsNeverGivenAgainAndWhatAnEndedGuardCutFromIsDecommittedWhole)
{
    // By address, kept where the compiler does not follow it: the blocks
    // are asked about after they went.
    const auto Query = [](std::uintptr_t address) {
        MEMORY_BASIC_INFORMATION info = {};
        ::VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof(info));
        return info;
    };
    const auto State = [&](std::uintptr_t address) { return Query(address).State; };
    // Every other block freed while the guard lives: each splits what it
    // was cut from.
    const int kBlocks = 41;
    Probe* blocks[kBlocks];
    volatile std::uintptr_t freed;
    {
        AllocationFaults::FreedMemoryGuard guard;
        for (Probe*& pBlock : blocks)
            pBlock = new Probe;
        freed = reinterpret_cast<std::uintptr_t>(blocks[1]);
        for (int i = 1; i < kBlocks; i += 2)
            delete blocks[i];
        EXPECT_EQ(DWORD(MEM_RESERVE), State(freed));
    }
    // The blocks that outlived their guard stay.
    EXPECT_EQ(7, blocks[0]->nValue);
    EXPECT_EQ(DWORD(MEM_RESERVE), State(freed));
    const volatile std::uintptr_t kept = reinterpret_cast<std::uintptr_t>(blocks[0]);
    for (int i = 0; i < kBlocks; i += 2)
        delete blocks[i];
    EXPECT_EQ(DWORD(MEM_RESERVE), State(freed));
    EXPECT_EQ(DWORD(MEM_RESERVE), State(kept));
    // Nothing of the reservation stays committed.
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(Query(freed).AllocationBase);
    for (std::uintptr_t address = base; Query(address).AllocationBase == Query(base).AllocationBase;
         address += Query(address).RegionSize)
        EXPECT_EQ(DWORD(MEM_RESERVE), State(address)) << "at offset " << address - base;

    // The next guard gives its first block no place of the last one's, and
    // a read of a block the last one freed faults under it.
    {
        AllocationFaults::FreedMemoryGuard guard;
        Probe* pNext = new Probe;
        EXPECT_NE(freed, reinterpret_cast<std::uintptr_t>(pNext));
        EXPECT_NE(kept, reinterpret_cast<std::uintptr_t>(pNext));
        g_pProbe = reinterpret_cast<Probe*>(freed);
        ReadTheProbeFromATimer();
        EXPECT_EQ(1, guard.AccessViolations()) << "a block freed under the last guard was read unseen";
        delete pNext;
    }

    // A block that fills most of what the guard cuts blocks from, freed
    // before the next block needs more room: its place is still not taken.
    {
        AllocationFaults::FreedMemoryGuard guard;
        char* pLarge = new char[std::size_t(255) << 20];
        freed = reinterpret_cast<std::uintptr_t>(pLarge);
        delete[] pLarge;
        char* pNext = new char[std::size_t(2) << 20];
        EXPECT_EQ(DWORD(MEM_RESERVE), State(freed)) << "a freed block's place was given up while the guard lives";
        delete[] pNext;
    }
    EXPECT_EQ(DWORD(MEM_RESERVE), State(freed));
}

namespace
{
// Takes up the system's mappings of the process but one or two, as a guard
// that freed some tens of thousands of blocks among live ones does: the
// pages of regions committed whole are decommitted one in two (each costs
// two mappings) until the system refuses. Gives them back as it ends.
class CMappingsUsedUp
{
public:
    CMappingsUsedUp()
    {
        m_regions.reserve(kMostRegions);
        // A machine whose limit is beyond some millions is not waited for.
        while (!m_bReached && m_regions.size() < kMostRegions)
        {
            char* pRegion =
                static_cast<char*>(::VirtualAlloc(nullptr, kRegion, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
            if (pRegion == nullptr)
                break;
            m_regions.push_back(pRegion);
            for (std::size_t offset = kPage; offset < kRegion; offset += 2 * kPage)
            {
                if (!::VirtualFree(pRegion + offset, kPage, MEM_DECOMMIT))
                {
                    m_bReached = true;
                    break;
                }
            }
        }
    }
    ~CMappingsUsedUp()
    {
        // Each page decommitted between decommitted ones takes its mappings
        // back, which no split is needed for; then the regions, each one
        // mapping again, go.
        for (char* pRegion : m_regions)
        {
            for (std::size_t offset = 0; offset < kRegion; offset += 2 * kPage)
                ::VirtualFree(pRegion + offset, kPage, MEM_DECOMMIT);
            ::VirtualFree(pRegion, 0, MEM_RELEASE);
        }
    }
    CMappingsUsedUp(const CMappingsUsedUp&) = delete;
    CMappingsUsedUp& operator=(const CMappingsUsedUp&) = delete;

    bool Reached() const { return m_bReached; }

private:
    static const std::size_t kPage = 4096;
    static const std::size_t kRegion = std::size_t(256) << 20;
    static const std::size_t kMostRegions = 64;
    std::vector<char*> m_regions;
    bool m_bReached = false;
};
} // namespace

TEST(AllocationFaults, AGuardWhoseFreedBlockTheSystemWillNotDecommitFailsTheTestAndSaysSo)
{
    // Three blocks side by side: the one between goes while the system's
    // mappings are used up, so its pages stay readable and a read of it
    // would go unseen.
    bool bReached = false;
    std::vector<Probe*> probes;
    probes.reserve(3);
    EXPECT_NONFATAL_FAILURE(
        {
            AllocationFaults::FreedMemoryGuard guard;
            for (int i = 0; i < 3; i++)
                probes.push_back(new Probe);
            {
                CMappingsUsedUp used;
                bReached = used.Reached();
                delete probes[1];
            }
            delete probes[0];
            delete probes[2];
        },
        "the freed memory guard could not protect 1 freed blocks");
    EXPECT_TRUE(bReached) << "the system's limit of mappings was not reached";
}
