// The per-thread keyboard and mouse managers: one of each for every thread
// that asks, made on its first request and deleted when the thread ends.
// Both slots are made here, the mouse manager's first: a thread's objects go
// in the reverse order of their slots, and the keyboard manager's hooks reach
// the thread's mouse manager, so the keyboard manager goes first, at thread
// end and at process end alike.
#include "CZMRKeyboardManager.h"
#include "CZMRMouseManager.h"

namespace
{
CThreadLocal<CZMRMouseManager> g_threadMouseManager;
CThreadLocal<CZMRKeyboardManager> g_threadKeyboardManager;
} // namespace

CZMRMouseManager* CZMRMouseManager::GetThreadMouseManager()
{
    CZMRMouseManager* pManager = g_threadMouseManager.GetData();
    if (!pManager)
        AfxThrowMemoryException();
    return pManager;
}

CZMRMouseManager* CZMRMouseManager::FindThreadMouseManager()
{
    return g_threadMouseManager.GetDataNA();
}

CZMRKeyboardManager* CZMRKeyboardManager::GetThreadKeyboardManager()
{
    CZMRKeyboardManager* pManager = g_threadKeyboardManager.GetData();
    if (!pManager)
        AfxThrowMemoryException();
    return pManager;
}

CZMRKeyboardManager* CZMRKeyboardManager::FindThreadKeyboardManager()
{
    return g_threadKeyboardManager.GetDataNA();
}
