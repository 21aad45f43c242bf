#include "AllocationFaults.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
// Every block carries a header that says whether it is counted; counted
// blocks are chained, with the code that asked for them, so that a test can
// say which are still alive. The header keeps the block's 16-byte alignment.
struct alignas(16) Header
{
    Header* prev;
    Header* next;
    void* caller;
    bool counted;
};

struct ThreadState
{
    bool armed;
    bool fired;
    long countdown;
    void* caller;   // where the failed allocation was asked for
    void* frames[24];
    int nFrames;
};

thread_local ThreadState t_state = {false, false, -1, nullptr, {}, 0};
std::atomic<long> g_live{0};
// The chain of counted blocks, the latest first; blocks may be freed by any
// thread, so the chain has a lock of its own that allocates nothing.
Header* g_pCounted = nullptr;
std::atomic_flag g_chainLock = ATOMIC_FLAG_INIT;

struct ChainLock
{
    ChainLock()
    {
        while (g_chainLock.test_and_set(std::memory_order_acquire))
        {
        }
    }
    ~ChainLock() { g_chainLock.clear(std::memory_order_release); }
};

// The watched blocks and those of them freed, in order; no allocation here,
// since freeing is where it is noted.
const int kMaxWatched = 8;
std::atomic<const void*> g_watched[kMaxWatched];
std::atomic<int> g_nWatched{0};
std::atomic<const void*> g_freed[kMaxWatched];
std::atomic<int> g_nFreed{0};

void NoteFree(const void* p)
{
    const int nWatched = g_nWatched.load();
    for (int i = 0; i < nWatched; i++)
    {
        if (g_watched[i].load() != p)
            continue;
        const int n = g_nFreed++;
        if (n < kMaxWatched)
            g_freed[n] = p;
        return;
    }
}

void* Allocate(std::size_t size, bool bThrow, void* pCaller)
{
    ThreadState& state = t_state;
    if (state.armed && !state.fired && state.countdown >= 0 && state.countdown-- == 0)
    {
        state.fired = true;
        state.caller = pCaller;
        state.nFrames = ::RtlCaptureStackBackTrace(1, 24, state.frames, nullptr);
        if (bThrow)
            throw std::bad_alloc();
        return nullptr;
    }
    Header* header = static_cast<Header*>(std::malloc(sizeof(Header) + (size ? size : 1)));
    if (header == nullptr)
    {
        if (bThrow)
            throw std::bad_alloc();
        return nullptr;
    }
    header->counted = state.armed;
    header->caller = pCaller;
    header->prev = header->next = nullptr;
    if (header->counted)
    {
        ++g_live;
        ChainLock lock;
        header->next = g_pCounted;
        if (g_pCounted)
            g_pCounted->prev = header;
        g_pCounted = header;
    }
    return header + 1;
}

void Release(void* p)
{
    if (p == nullptr)
        return;
    if (g_nWatched.load() > 0)
        NoteFree(p);
    Header* header = static_cast<Header*>(p) - 1;
    if (header->counted)
    {
        --g_live;
        ChainLock lock;
        if (header->prev)
            header->prev->next = header->next;
        else
            g_pCounted = header->next;
        if (header->next)
            header->next->prev = header->prev;
    }
    std::free(header);
}
}  // namespace

namespace AllocationFaults
{
void Arm(int nth)
{
    t_state.fired = false;
    t_state.caller = nullptr;
    t_state.nFrames = 0;
    t_state.countdown = nth;
    t_state.armed = true;
}

bool Disarm()
{
    t_state.armed = false;
    t_state.countdown = -1;
    return t_state.fired;
}

long Live()
{
    return g_live.load();
}

void* FailedCaller()
{
    return t_state.caller;
}

int FailedStack(void** ppFrames, int nMax)
{
    int n = 0;
    for (; n < nMax && n < t_state.nFrames; n++)
        ppFrames[n] = t_state.frames[n];
    return n;
}

int LiveCallers(void** ppCallers, int nMax)
{
    ChainLock lock;
    int n = 0;
    for (Header* header = g_pCounted; header && n < nMax; header = header->next)
        ppCallers[n++] = header->caller;
    return n;
}

void WatchFrees(std::initializer_list<const void*> blocks)
{
    g_nWatched = 0;
    g_nFreed = 0;
    int n = 0;
    for (const void* p : blocks)
    {
        if (n < kMaxWatched)
            g_watched[n++] = p;
    }
    g_nWatched = n;
}

std::vector<const void*> WatchedFrees()
{
    std::vector<const void*> freed;
    for (int i = 0; i < g_nFreed.load() && i < kMaxWatched; i++)
        freed.push_back(g_freed[i].load());
    return freed;
}
}  // namespace AllocationFaults

void* operator new(std::size_t size) { return Allocate(size, true, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, true, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, false, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, false, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
