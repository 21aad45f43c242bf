// Makes one operator new of the calling thread fail with std::bad_alloc, so
// that a test can walk every place where a routine may run out of memory,
// and counts the blocks that thread allocated meanwhile and has not freed;
// and tells in which order chosen blocks are freed.
// A test executable that uses it links AllocationFaults.cpp, which replaces
// the global operator new and delete for the whole executable.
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
// Blocks allocated by armed threads that are still alive.
long Live();
// The code address that asked for the allocation that failed last on this
// thread (null when none failed since Arm): turn it into a line with
// x86_64-w64-mingw32-addr2line -f -C -i -e build/bin/<test program>.
void* FailedCaller();
// The return addresses of the calls that led to the allocation that failed
// last on this thread, the innermost first, at most nMax; the number written.
int FailedStack(void** ppFrames, int nMax);
// The code addresses that asked for the counted blocks still alive, the
// latest first, at most nMax of them; the number written.
int LiveCallers(void** ppCallers, int nMax);
// From now on, notes the order in which these blocks (at most 8) are freed,
// by any thread.
void WatchFrees(std::initializer_list<const void*> blocks);
// The watched blocks freed since WatchFrees, in the order they went.
std::vector<const void*> WatchedFrees();
}  // namespace AllocationFaults
