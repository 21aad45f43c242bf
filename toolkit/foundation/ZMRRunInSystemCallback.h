// Runs the work of a hook or another procedure the system calls. Nothing may
// raise through the system's frames: memory running out ends the work
// quietly, and the caller goes on as if it had not been there. True when the
// work ran to its end.
#pragma once
#include "core/CException.h"
#include <new>

template <class TWork>
bool ZMRRunInSystemCallback(TWork&& work)
{
    try
    {
        work();
        return true;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
    }
    return false;
}
