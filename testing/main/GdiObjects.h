// How many GDI objects (bitmaps, DCs, brushes, fonts, regions...) the process
// holds now, so that a test can tell that a routine gave back those it made.
// The system's own count (GetGuiResources) is not kept under Wine; its GDI
// handle table, one for the process and reached from the process environment
// block, is: each entry in use has a type.
#pragma once
#include <windows.h>

inline int LiveGdiObjects()
{
    struct CEntry
    {
        UINT64 nObject;
        ULONG nOwner;
        USHORT nUnique;
        UCHAR nType;   // 0: free
        UCHAR nFlags;
        UINT64 nUser;
    };
    static_assert(sizeof(CEntry) == 24, "an entry of the GDI handle table");
    const int kEntries = 0x10000;
    // The process environment block, from the thread's own block.
    const BYTE* pPeb = nullptr;
    __asm__("movq %%gs:0x60, %0" : "=r"(pPeb));
    const CEntry* pTable = *reinterpret_cast<const CEntry* const*>(pPeb + 0xF8);   // GdiSharedHandleTable
    if (!pTable)
        return -1;
    int nLive = 0;
    for (int i = 0; i < kEntries; i++)
        nLive += pTable[i].nType != 0;
    return nLive;
}
