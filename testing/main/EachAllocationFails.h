// A routine run with each of its allocations failing in turn: after every
// run, the blocks it made must all be gone again (AllocationFaults counts
// them). The routine may let what a failed allocation raises leave it: the
// standard exception, or a framework exception, which is deleted here. No
// run may wait for an answer: a message box it opens is refused and fails.
// A routine that makes a dialog names it (its title): that one dialog window
// is let through, when its own dialog object makes it. A message box of the
// same title is refused all the same.
#pragma once

#include "AllocationFaults.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <new>
#include <string>

// One share of a long sweep over a single scene, so that the sweep can be
// split into tests that run side by side: share nIndex of nCount fails the
// allocations nIndex, nIndex + nCount, nIndex + 2 * nCount, ... The shares of
// a sweep together fail every allocation once.
struct SweepShare
{
    int nIndex = 0;
    int nCount = 1;
};

namespace EachAllocationFailsDetail
{
inline bool& MessageBoxRefused()
{
    static bool s_bRefused = false;
    return s_bRefused;
}

// The title of the one dialog window let through, if any.
inline LPCWSTR& DialogLetThrough()
{
    static LPCWSTR s_pszTitle = nullptr;
    return s_pszTitle;
}

// A dialog window its dialog object has taken: the object's creation hook,
// set after this one and so run before it, has put the object's window
// procedure in place of the class's. A message box keeps the class's own.
inline bool TakenByItsObject(HWND hWnd)
{
    return ULONG_PTR(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) != ::GetClassLongPtrW(hWnd, GCLP_WNDPROC);
}

// Refuses every dialog window (a message box is one) the thread would make,
// but the one let through.
inline LRESULT CALLBACK RefuseDialogs(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
    {
        const CREATESTRUCTW* pcs = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        const LPCWSTR pszLetThrough = DialogLetThrough();
        const bool bLetThrough = pszLetThrough != nullptr && pcs->lpszName != nullptr &&
                                 !IS_INTRESOURCE(pcs->lpszName) && ::lstrcmpW(pcs->lpszName, pszLetThrough) == 0 &&
                                 TakenByItsObject(reinterpret_cast<HWND>(wParam));
        if (IS_INTRESOURCE(pcs->lpszClass) && LOWORD(pcs->lpszClass) == 32770 && !bLetThrough)
        {
            MessageBoxRefused() = true;
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Where the allocation that failed was asked for, and the calls that led there.
inline std::string FailedAllocation()
{
    void* frames[24] = {};
    const int nFrames = AllocationFaults::FailedStack(frames, 24);
    ::testing::Message text;
    text << "the failed allocation was asked for at " << AllocationFaults::FailedCaller() << ", called through";
    for (int i = 0; i < nFrames; i++)
        text << " " << frames[i];
    return text.GetString();
}

// Runs the routine with allocation nth failing; true when it failed.
inline bool RunFailing(const std::function<void()>& routine, int nth)
{
    AllocationFaults::Arm(nth);
    try
    {
        routine();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
    }
    return AllocationFaults::Disarm();
}

// The same, telling also whether what the routine raised left it.
inline bool RunFailing(const std::function<void()>& routine, int nth, bool& bRaised)
{
    bRaised = false;
    return RunFailing(
        [&] {
            try
            {
                routine();
            }
            catch (...)
            {
                bRaised = true;
                throw;
            }
        },
        nth);
}

// A share that is none of its sweep's (its index outside 0 to nCount - 1)
// would fail points of another share or none; says so.
inline bool IsAShare(SweepShare share)
{
    if (share.nCount >= 1 && share.nIndex >= 0 && share.nIndex < share.nCount)
        return true;
    ADD_FAILURE() << "share " << share.nIndex << " of " << share.nCount << " is no share of a sweep";
    return false;
}

// A share whose first run failed no allocation ran nothing: the routine
// makes fewer allocations than the share's index, and the sweep was shared
// out among more tests than it has points.
inline void ExpectTheShareRan(SweepShare share, int nth, bool bFailed)
{
    if (share.nCount > 1 && nth == share.nIndex && !bFailed)
        ADD_FAILURE() << "share " << share.nIndex + 1 << " of " << share.nCount
                      << " fails no allocation: the routine makes " << nth << " allocations or fewer";
}

struct DialogsRefused
{
    explicit DialogsRefused(LPCWSTR pszLetThrough) { DialogLetThrough() = pszLetThrough; }
    HHOOK hHook = ::SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, ::GetCurrentThreadId());
    ~DialogsRefused()
    {
        if (hHook)
            ::UnhookWindowsHookEx(hHook);
        DialogLetThrough() = nullptr;
    }
};
} // namespace EachAllocationFailsDetail

inline void EachAllocationFails(const std::function<void()>& routine, LPCWSTR pszDialogLetThrough = nullptr,
                                SweepShare share = {})
{
    if (!EachAllocationFailsDetail::IsAShare(share))
        return;
    // Whatever is made once per process is made now; so is what the runtime
    // makes at a thread's first exception.
    AllocationFaults::ThrowOnce();
    routine();
    EachAllocationFailsDetail::DialogsRefused refused(pszDialogLetThrough);
    for (int nth = share.nIndex;; nth += share.nCount)
    {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
        EachAllocationFailsDetail::MessageBoxRefused() = false;
        long nBefore = AllocationFaults::Live();
        const long nUncountedBefore = AllocationFaults::Uncounted();
        bool bFailed = EachAllocationFailsDetail::RunFailing(routine, nth);
        if (AllocationFaults::Live() != nBefore && AllocationFaults::KeptOnlyByTheRuntimeOnce())
        {
            // What the runtime makes once for the thread on a path first
            // taken here stays for good: the same failure once more must
            // keep nothing. Blocks the program's own code kept are a leak at
            // once.
            nBefore = AllocationFaults::Live();
            bFailed = EachAllocationFailsDetail::RunFailing(routine, nth);
        }
        if (AllocationFaults::Uncounted() != nUncountedBefore)
        {
            ADD_FAILURE() << "the run made more C blocks than the sweep can count at once, "
                          << AllocationFaults::Uncounted() - nUncountedBefore << " went uncounted";
        }
        if (EachAllocationFailsDetail::MessageBoxRefused())
        {
            ADD_FAILURE() << "a message box asked for an answer; "
                          << EachAllocationFailsDetail::FailedAllocation();
        }
        if (AllocationFaults::Live() != nBefore)
        {
            // Each place that asked, once, with the number of its blocks.
            void* callers[64] = {};
            const int nCallers = AllocationFaults::KeptCallers(callers, 64);
            ::testing::Message kept;
            for (int i = 0; i < nCallers; i++)
            {
                int nSame = 0, nFirst = i;
                for (int j = 0; j < nCallers; j++)
                {
                    if (callers[j] == callers[i])
                    {
                        nSame++;
                        nFirst = j < nFirst ? j : nFirst;
                    }
                }
                if (nFirst == i)
                    kept << " " << callers[i] << " (" << nSame << ")";
            }
            ADD_FAILURE() << AllocationFaults::Live() - nBefore << " blocks kept, asked for at" << kept << "; "
                          << EachAllocationFailsDetail::FailedAllocation();
        }
        EachAllocationFailsDetail::ExpectTheShareRan(share, nth, bFailed);
        if (!bFailed || ::testing::Test::HasFailure())
            return;
    }
}
