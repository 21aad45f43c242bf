// Makes one allocation of the calling thread fail (operator new with
// std::bad_alloc, malloc, calloc or realloc with a null pointer), so that a
// test can walk every place where a routine may run out of memory, and
// counts the blocks that thread allocated meanwhile and has not freed; and
// tells in which order chosen blocks are freed.
// A test executable that uses it links AllocationFaults.cpp, which replaces
// the global operator new and delete and the C allocation functions for the
// whole executable. One thread is armed at a time.
// Not failed nor counted: what the C runtime's DLL allocates inside itself
// (the copy _wcsdup makes, the stream and buffer behind _fdopen and the
// stdio functions), the system's own allocations (BSTR strings, GlobalAlloc
// and LocalAlloc, HeapAlloc, the blocks of COM and the shell), and what
// other DLLs allocate: a leak there goes unseen by a sweep.
#pragma once
#include <initializer_list>
#include <vector>

namespace AllocationFaults
{
// From now on, this thread's allocation number nth (0: the next one) fails;
// a negative nth fails none and only counts.
void Arm(int nth);
// Stops failing and counting on this thread; true when the failure happened.
bool Disarm();
// Throws and catches an exception now, so that what the runtime makes once
// at a thread's first exception (and keeps for good) is made before any
// counting.
void ThrowOnce();
// Blocks allocated by armed threads that are still alive.
long Live();
// The code address that asked for the allocation that failed last on this
// thread (null when none failed since Arm): turn it into a line with
// x86_64-w64-mingw32-addr2line -f -C -i -e build/bin/<test program>.
void* FailedCaller();
// The return addresses of the calls that led to the allocation that failed
// last on this thread, the innermost first, at most nMax; the number written.
int FailedStack(void** ppFrames, int nMax);
// The code addresses that asked for the counted blocks made since the last
// Arm and still alive, at most nMax of them; the number written.
int KeptCallers(void** ppCallers, int nMax);
// True when every block made since the last Arm and still alive is one the
// runtime makes once and keeps for good: the storage of the thread's
// thread-local variables, made at their first use, or a lock the thread
// library makes at its first use (that of the runtime's emergency pool, for
// exception objects that could not be allocated).
bool KeptOnlyByTheRuntimeOnce();
// The C blocks of armed threads left uncounted since the process started,
// the table that counts them being full (some 49,000 alive at once): a
// sweep that sees this number grow can no longer tell what a run kept.
long Uncounted();
// From now on, notes the order in which these blocks (at most 8) are freed,
// by any thread; a block made again at one's address after it went is not
// one of them.
void WatchFrees(std::initializer_list<const void*> blocks);
// The watched blocks freed since WatchFrees, in the order they went.
std::vector<const void*> WatchedFrees();

// While one lives, every block operator new makes, on any thread, lives on
// pages of its own that its deletion decommits (they stay reserved for good,
// so no later block, under this guard or a later one, takes their place):
// code that reads an object after it went faults at once instead of reading
// what the heap left behind. And it counts the access violations the process
// meets meanwhile, those Wine swallows inside window procedures, hooks and
// timer callbacks among them, so a test sees a use after free that left no
// other trace. A freed block whose pages the system would not decommit (it
// has a limit of mappings, and each freed block between live ones costs
// some) fails the test as the guard ends. Blocks made before it lived are
// freed as usual. One at a time.
class FreedMemoryGuard
{
public:
    FreedMemoryGuard();
    ~FreedMemoryGuard();
    FreedMemoryGuard(const FreedMemoryGuard&) = delete;
    FreedMemoryGuard& operator=(const FreedMemoryGuard&) = delete;

    // The access violations met since the guard was made.
    long AccessViolations() const;
    // The code address of the first of them (null when none): turn it into
    // a line with x86_64-w64-mingw32-addr2line -f -C -i -e build/bin/<test program>.
    void* FirstFaultAt() const;

private:
    void* m_pHandler;
    long m_nUnprotected;   // freed blocks left unprotected before it lived
};
}  // namespace AllocationFaults
