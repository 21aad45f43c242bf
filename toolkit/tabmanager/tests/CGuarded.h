// An object (a tab item, a tab's own button) whose memory cannot be read once
// it is freed: each one lives on pages of its own, which its deletion takes
// away (they stay reserved, so no later block takes their place). Code that
// uses an object it no longer holds stops there at once instead of reading
// what the heap left behind.
#pragma once
#include <windows.h>
#include <new>
#include <utility>

template <class TBase>
class CGuarded : public TBase
{
public:
    template <class... TArgs>
    explicit CGuarded(TArgs&&... args) : TBase(std::forward<TArgs>(args)...)
    {
    }
    static void* operator new(size_t nSize)
    {
        void* p = ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p)
    {
        if (p)
            ::VirtualFree(p, 0, MEM_DECOMMIT);
    }
};
