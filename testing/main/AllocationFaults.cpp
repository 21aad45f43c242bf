#include "AllocationFaults.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Every block of operator new carries a header that says whether it is
// counted; counted blocks are chained, with the code that asked for them, so
// that a test can say which are still alive. The header keeps the block's
// 16-byte alignment.
struct alignas(16) Header
{
    Header* prev;
    Header* next;
    void* caller;
    long serial;   // the order in which counted blocks were made
    bool counted;
    bool paged;    // on pages of its own (FreedMemoryGuard)
    int arena;     // paged: the arena it was cut from (-1: a reservation of its own)
    std::size_t pagedBytes;   // paged: the bytes of its pages
};

// While a FreedMemoryGuard lives: new blocks go on pages of their own, and
// access violations are counted.
std::atomic<bool> g_bPaged{false};
std::atomic<long> g_nViolations{0};
std::atomic<void*> g_pFirstFault{nullptr};

LONG CALLBACK CountViolation(PEXCEPTION_POINTERS pInfo)
{
    if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
    {
        void* pExpected = nullptr;
        g_pFirstFault.compare_exchange_strong(pExpected, pInfo->ExceptionRecord->ExceptionAddress);
        ++g_nViolations;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// The state of the armed thread. It is not a thread_local: the runtime makes
// those with malloc, which is counted here too. One thread is armed at a time.
struct ArmedState
{
    bool fired;
    long countdown;
    void* caller;   // where the failed allocation was asked for
    void* frames[24];
    int nFrames;
};

ArmedState g_state = {false, -1, nullptr, {}, 0};
std::atomic<DWORD> g_armedThread{0};

bool ArmedHere()
{
    const DWORD dwThread = g_armedThread.load();
    return dwThread != 0 && dwThread == ::GetCurrentThreadId();
}

// True when this allocation of the armed thread is the one to fail.
bool FailsNow(void* pCaller)
{
    if (!ArmedHere())
        return false;
    ArmedState& state = g_state;
    if (state.fired || state.countdown < 0 || state.countdown-- != 0)
        return false;
    state.fired = true;
    state.caller = pCaller;
    state.nFrames = ::RtlCaptureStackBackTrace(2, 24, state.frames, nullptr);
    return true;
}

// The C library's own allocator, which the malloc, calloc, realloc and free
// of this executable (below) stand in front of.
struct CrtHeap
{
    void* (__cdecl* pfnMalloc)(size_t);
    void* (__cdecl* pfnCalloc)(size_t, size_t);
    void* (__cdecl* pfnRealloc)(void*, size_t);
    void (__cdecl* pfnFree)(void*);
};

CrtHeap s_heap;
std::atomic<bool> s_bFound{false};

const CrtHeap& Crt()
{
    // Looked up without allocating; two threads that race here find the same.
    if (!s_bFound.load(std::memory_order_acquire))
    {
        HMODULE hModule = ::GetModuleHandleW(L"msvcrt.dll");
        s_heap.pfnMalloc = reinterpret_cast<void*(__cdecl*)(size_t)>(::GetProcAddress(hModule, "malloc"));
        s_heap.pfnCalloc = reinterpret_cast<void*(__cdecl*)(size_t, size_t)>(::GetProcAddress(hModule, "calloc"));
        s_heap.pfnRealloc = reinterpret_cast<void*(__cdecl*)(void*, size_t)>(::GetProcAddress(hModule, "realloc"));
        s_heap.pfnFree = reinterpret_cast<void(__cdecl*)(void*)>(::GetProcAddress(hModule, "free"));
        s_bFound.store(true, std::memory_order_release);
    }
    return s_heap;
}
std::atomic<long> g_live{0};
// The chain of counted blocks, the latest first; blocks may be freed by any
// thread, so the chain has a lock of its own that allocates nothing.
Header* g_pCounted = nullptr;
std::atomic_flag g_chainLock = ATOMIC_FLAG_INIT;
long g_serial = 0;      // under the chain lock
long g_armSerial = 0;   // the serial of the first block counted since Arm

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

// A block made at the address of a watched one that went is another block:
// its going is no second release of the watched one.
void NoteMade(const void* p)
{
    const int nWatched = g_nWatched.load();
    for (int i = 0; i < nWatched; i++)
    {
        const void* pWatched = p;
        g_watched[i].compare_exchange_strong(pWatched, nullptr);
    }
}

// The guard's blocks are cut, whole pages each, from large reservations
// (arenas), and no place is cut twice: a reservation per block would cost
// the system a mapping of its own, and a program whose tests each make a
// guard would run out of mappings. An arena no longer cut from is
// decommitted whole once its last block went, which makes it one mapping
// again; it stays reserved for good, so that no later block, of this guard
// or of a later one, is given a place where a freed block was.
struct Arena
{
    char* base;   // null: a free slot
    std::size_t size;
    std::size_t used;
    std::size_t committed;
    long live;      // blocks cut from it and not freed
    bool retired;   // no longer cut from
};
const int kArenas = 1024;
const std::size_t kArenaSize = std::size_t(256) << 20;
const std::size_t kPage = 4096;
const std::size_t kCommitRun = 64 * kPage;
Arena g_arenas[kArenas];
// The arenas are changed under the chain lock, which no caller of theirs holds.
int g_nCurrent = -1;      // the arena cut from
bool g_bGuarded = false;  // a guard lives

// Freed blocks whose pages the system would not decommit (each freed block
// between live ones splits its arena's mapping, and the system has a limit
// of mappings): a read of one goes unseen, so the guard says so.
std::atomic<long> g_nUnprotected{0};
std::atomic<void*> g_pFirstUnprotected{nullptr};

void Decommit(void* p, std::size_t nBytes)
{
    if (::VirtualFree(p, nBytes, MEM_DECOMMIT))
        return;
    void* pExpected = nullptr;
    g_pFirstUnprotected.compare_exchange_strong(pExpected, p);
    ++g_nUnprotected;
}

// Under the chain lock.
void RetireArena(int nArena)
{
    Arena& arena = g_arenas[nArena];
    arena.retired = true;
    if (nArena == g_nCurrent)
        g_nCurrent = -1;
    if (arena.live == 0)
    {
        ::VirtualFree(arena.base, arena.size, MEM_DECOMMIT);
        arena = Arena{};
    }
}

// Committed pages for nBytes, and the arena they were cut from (-1: a
// reservation of their own, when every arena slot is taken).
void* AllocatePaged(std::size_t nBytes, int* pnArena, std::size_t* pnPaged)
{
    const std::size_t nPaged = (nBytes + kPage - 1) / kPage * kPage;
    *pnPaged = nPaged;
    ChainLock lock;
    if (g_nCurrent >= 0 && g_arenas[g_nCurrent].used + nPaged > g_arenas[g_nCurrent].size)
        RetireArena(g_nCurrent);
    if (g_nCurrent < 0)
    {
        for (int i = 0; i < kArenas; i++)
        {
            if (g_arenas[i].base != nullptr)
                continue;
            const std::size_t size = nPaged > kArenaSize ? nPaged : kArenaSize;
            void* pBase = ::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (pBase == nullptr)
                return nullptr;
            g_arenas[i] = Arena{static_cast<char*>(pBase), size, 0, 0, 0, false};
            g_nCurrent = i;
            break;
        }
    }
    if (g_nCurrent < 0)
    {
        *pnArena = -1;
        return ::VirtualAlloc(nullptr, nBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    // Pages are committed a run at a time: most blocks take one page, and a
    // call to the system per block is what a guarded test spends most on.
    Arena& arena = g_arenas[g_nCurrent];
    if (arena.used + nPaged > arena.committed)
    {
        std::size_t nCommit = arena.used + nPaged - arena.committed;
        if (nCommit < kCommitRun)
            nCommit = kCommitRun;
        if (nCommit > arena.size - arena.committed)
            nCommit = arena.size - arena.committed;
        if (::VirtualAlloc(arena.base + arena.committed, nCommit, MEM_COMMIT, PAGE_READWRITE) == nullptr)
            return nullptr;
        arena.committed += nCommit;
    }
    void* p = arena.base + arena.used;
    arena.used += nPaged;
    ++arena.live;
    *pnArena = g_nCurrent;
    // A thread that saw the guard just before it ended cuts no arena that
    // outlives its blocks.
    if (!g_bGuarded)
        RetireArena(g_nCurrent);
    return p;
}

// Decommits the block's pages, so that a read of it faults; its place is
// not cut again, and its arena is decommitted whole once retired and empty.
void ReleasePaged(void* p, int nArena, std::size_t nPaged)
{
    if (nArena < 0)
    {
        Decommit(p, 0);
        return;
    }
    ChainLock lock;
    Decommit(p, nPaged);
    Arena& arena = g_arenas[nArena];
    if (--arena.live == 0 && arena.retired)
        RetireArena(nArena);
}

void* Allocate(std::size_t size, bool bThrow, void* pCaller)
{
    if (FailsNow(pCaller))
    {
        if (bThrow)
            throw std::bad_alloc();
        return nullptr;
    }
    const std::size_t nBytes = sizeof(Header) + (size ? size : 1);
    const bool bPaged = g_bPaged.load();
    int nArena = -1;
    std::size_t nPaged = 0;
    Header* header = static_cast<Header*>(bPaged ? AllocatePaged(nBytes, &nArena, &nPaged) : Crt().pfnMalloc(nBytes));
    if (header == nullptr)
    {
        if (bThrow)
            throw std::bad_alloc();
        return nullptr;
    }
    header->counted = ArmedHere();
    header->paged = bPaged;
    header->arena = nArena;
    header->pagedBytes = nPaged;
    header->caller = pCaller;
    header->prev = header->next = nullptr;
    header->serial = 0;
    if (header->counted)
    {
        ++g_live;
        ChainLock lock;
        header->serial = g_serial++;
        header->next = g_pCounted;
        if (g_pCounted)
            g_pCounted->prev = header;
        g_pCounted = header;
    }
    if (g_nWatched.load() > 0)
        NoteMade(header + 1);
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
    if (header->paged)
        ReleasePaged(header, header->arena, header->pagedBytes);
    else
        Crt().pfnFree(header);
}

// The C blocks the armed thread made, with the code that asked for them, in
// a table that allocates nothing: C blocks carry no header, since the C
// library may free them itself or hand blocks of its own to free. A freed
// block gives its slot back, so the table holds only the blocks alive.
struct CBlock
{
    void* p;   // null: free
    void* caller;
    long serial;
};
const std::size_t kCTable = std::size_t(1) << 16;
// Three quarters full: a block more goes uncounted (and is told, see
// Uncounted) rather than slow every lookup.
const long kCTableFull = long(kCTable / 4 * 3);
CBlock g_cBlocks[kCTable];
std::atomic<long> g_nCUsed{0};   // changed under the chain lock
std::atomic<long> g_nUncounted{0};

std::size_t Slot(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 48 & (kCTable - 1);
}

void NoteCBlock(void* p, void* pCaller)
{
    if (p == nullptr || !ArmedHere())
        return;
    ChainLock lock;
    if (g_nCUsed.load() >= kCTableFull)
    {
        ++g_nUncounted;
        return;
    }
    std::size_t i = Slot(p);
    while (g_cBlocks[i].p != nullptr)
        i = (i + 1) & (kCTable - 1);
    g_cBlocks[i] = {p, pCaller, g_serial++};
    ++g_nCUsed;
    ++g_live;
}

// True when the block was counted; its slot is free again. The blocks after
// it in its run move up where their own slot allows, so that a lookup still
// stops at the first free slot.
bool ForgetCBlock(void* p)
{
    // Most blocks freed are no counted ones: no lock while none is.
    if (p == nullptr || g_nCUsed.load() == 0)
        return false;
    ChainLock lock;
    std::size_t i = Slot(p);
    for (; g_cBlocks[i].p != p; i = (i + 1) & (kCTable - 1))
    {
        if (g_cBlocks[i].p == nullptr)
            return false;
    }
    --g_nCUsed;
    --g_live;
    for (std::size_t j = (i + 1) & (kCTable - 1); g_cBlocks[j].p != nullptr; j = (j + 1) & (kCTable - 1))
    {
        // The block at j may fill the hole at i unless its own slot lies
        // after the hole, up to j.
        const std::size_t home = Slot(g_cBlocks[j].p);
        const bool bHomeBetween = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!bHomeBetween)
        {
            g_cBlocks[i] = g_cBlocks[j];
            i = j;
        }
    }
    g_cBlocks[i] = {nullptr, nullptr, 0};
    return true;
}
// The start of the function that holds this code address (null when none
// is known), from the image's unwind table.
const void* FunctionOf(void* pCode)
{
    DWORD64 imageBase = 0;
    const PRUNTIME_FUNCTION pEntry =
        ::RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(pCode), &imageBase, nullptr);
    return pEntry ? reinterpret_cast<const void*>(imageBase + pEntry->BeginAddress) : nullptr;
}
}  // namespace

// The runtime's storage of a thread's thread-local variables, made at their
// first use on the thread and kept until it ends.
extern "C" void* __emutls_get_address(void*);

namespace
{
// The function in which the thread library makes a lock set up statically,
// at its first use, to keep it for the rest of the process. The runtime's
// emergency pool, where an exception object goes when it cannot be
// allocated, has such a lock. Learnt from a lock of its own, before the
// first arming (null when nothing was made).
const void* g_pLockMaker = nullptr;

void LearnTheLockMaker()
{
    static bool s_bLearnt = false;
    if (s_bLearnt)
        return;
    s_bLearnt = true;
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    {
        ChainLock lock;
        g_armSerial = g_serial;
    }
    g_state.countdown = -1;
    g_armedThread = ::GetCurrentThreadId();
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
    void* callers[2] = {};
    const int nCallers = AllocationFaults::KeptCallers(callers, 2);
    g_armedThread = 0;
    if (nCallers == 1)
        g_pLockMaker = FunctionOf(callers[0]);
    pthread_mutex_destroy(&mutex);
}
}  // namespace

namespace AllocationFaults
{
void Arm(int nth)
{
    LearnTheLockMaker();
    {
        ChainLock lock;
        g_armSerial = g_serial;
    }
    g_state.fired = false;
    g_state.caller = nullptr;
    g_state.nFrames = 0;
    g_state.countdown = nth;
    g_armedThread = ::GetCurrentThreadId();
}

bool Disarm()
{
    g_armedThread = 0;
    g_state.countdown = -1;
    return g_state.fired;
}

void ThrowOnce()
{
    try
    {
        throw std::bad_alloc();
    }
    catch (const std::bad_alloc&)
    {
    }
}

long Live()
{
    return g_live.load();
}

void* FailedCaller()
{
    return g_state.caller;
}

int FailedStack(void** ppFrames, int nMax)
{
    int n = 0;
    for (; n < nMax && n < g_state.nFrames; n++)
        ppFrames[n] = g_state.frames[n];
    return n;
}

bool KeptOnlyByTheRuntimeOnce()
{
    void* callers[64];
    const int nCallers = KeptCallers(callers, 64);
    if (nCallers == 64)
        return false;
    const void* const pThreadStorage = FunctionOf(reinterpret_cast<void*>(&__emutls_get_address));
    for (int i = 0; i < nCallers; i++)
    {
        const void* pFunction = FunctionOf(callers[i]);
        if (pFunction == nullptr || (pFunction != pThreadStorage && pFunction != g_pLockMaker))
            return false;
    }
    return true;
}

long Uncounted()
{
    return g_nUncounted.load();
}

int KeptCallers(void** ppCallers, int nMax)
{
    ChainLock lock;
    int n = 0;
    for (Header* header = g_pCounted; header && header->serial >= g_armSerial && n < nMax; header = header->next)
        ppCallers[n++] = header->caller;
    for (std::size_t i = 0; i < kCTable && n < nMax; i++)
    {
        if (g_cBlocks[i].p != nullptr && g_cBlocks[i].serial >= g_armSerial)
            ppCallers[n++] = g_cBlocks[i].caller;
    }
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

FreedMemoryGuard::FreedMemoryGuard()
{
    g_nViolations = 0;
    g_pFirstFault = nullptr;
    m_nUnprotected = g_nUnprotected.load();
    m_pHandler = ::AddVectoredExceptionHandler(1, CountViolation);
    {
        ChainLock lock;
        g_bGuarded = true;
    }
    g_bPaged = true;
}

FreedMemoryGuard::~FreedMemoryGuard()
{
    // The paged blocks still alive are freed as they go, by their header;
    // their arena is decommitted whole with the last of them.
    g_bPaged = false;
    {
        ChainLock lock;
        g_bGuarded = false;
        if (g_nCurrent >= 0)
            RetireArena(g_nCurrent);
    }
    if (m_pHandler)
        ::RemoveVectoredExceptionHandler(m_pHandler);
    const long nUnprotected = g_nUnprotected.load() - m_nUnprotected;
    if (nUnprotected > 0)
    {
        ADD_FAILURE() << "the freed memory guard could not protect " << nUnprotected
                      << " freed blocks (the first at " << g_pFirstUnprotected.load()
                      << "): the system refused to decommit their pages, so a read of them went unseen";
    }
}

long FreedMemoryGuard::AccessViolations() const
{
    return g_nViolations.load();
}

void* FreedMemoryGuard::FirstFaultAt() const
{
    return g_pFirstFault.load();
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

// The C allocations of this executable's code (the framework's strings,
// arrays, maps and archive buffers among them) fail at their turn and are
// counted like operator new's.
extern "C" void* __cdecl malloc(size_t size)
{
    void* pCaller = __builtin_return_address(0);
    if (FailsNow(pCaller))
        return nullptr;
    void* p = Crt().pfnMalloc(size);
    NoteCBlock(p, pCaller);
    return p;
}

extern "C" void* __cdecl calloc(size_t count, size_t size)
{
    void* pCaller = __builtin_return_address(0);
    if (FailsNow(pCaller))
        return nullptr;
    void* p = Crt().pfnCalloc(count, size);
    NoteCBlock(p, pCaller);
    return p;
}

extern "C" void* __cdecl realloc(void* pOld, size_t size)
{
    void* pCaller = __builtin_return_address(0);
    if (size != 0 && FailsNow(pCaller))
        return nullptr;   // the old block stays as it was
    void* p = Crt().pfnRealloc(pOld, size);
    if (p != nullptr || size == 0)
    {
        // A block made before arming stays uncounted when it moves.
        if (ForgetCBlock(pOld) || pOld == nullptr)
            NoteCBlock(p, pCaller);
    }
    return p;
}

extern "C" void __cdecl free(void* p)
{
    ForgetCBlock(p);
    Crt().pfnFree(p);
}
