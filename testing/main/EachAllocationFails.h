// A routine run with each of its allocations failing in turn: after every
// run, the blocks it made must all be gone again (AllocationFaults counts
// them). The routine may let what a failed allocation raises leave it: the
// standard exception, or a framework exception, which is deleted here.
#pragma once

#include "AllocationFaults.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

inline void EachAllocationFails(const std::function<void()>& routine)
{
    routine();   // whatever is made once per process is made now
    for (int nth = 0;; nth++)
    {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
        const long nBefore = AllocationFaults::Live();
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
        const bool bFailed = AllocationFaults::Disarm();
        if (AllocationFaults::Live() != nBefore)
        {
            // Each place that asked, once, with the number of its blocks.
            void* callers[64] = {};
            const int nCallers = AllocationFaults::LiveCallers(callers, 64);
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
            void* frames[24] = {};
            const int nFrames = AllocationFaults::FailedStack(frames, 24);
            ::testing::Message stack;
            for (int i = 0; i < nFrames; i++)
                stack << " " << frames[i];
            ADD_FAILURE() << AllocationFaults::Live() - nBefore << " blocks kept, asked for at" << kept
                          << "; the failed allocation was asked for at " << AllocationFaults::FailedCaller()
                          << ", called through" << stack;
        }
        if (!bFailed || ::testing::Test::HasFailure())
            return;
    }
}
