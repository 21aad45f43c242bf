// Makes an array's room for nMore entries beyond its size, so that adding
// them afterwards asks for no memory. A list that replaces or adds several
// entries takes its room first: an array that cannot grow raises and is left
// as it was, before any old entry goes.
#pragma once
#include "core/Core.h"

template <class TArray>
void ZMRMakeRoom(TArray& arr, INT_PTR nMore)
{
    if (nMore <= 0)
        return;
    const INT_PTR nSize = arr.GetSize();
    arr.SetSize(nSize + nMore);
    // Not SetSize: an array set to no entries lets its block go.
    arr.RemoveAt(nSize, nMore);
}
