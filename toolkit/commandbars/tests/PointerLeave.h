// Whether a window of this thread still waits to hear that the pointer left
// it. Tests that move the pointer away and then check what the leave does, or
// send keys that make a control hot, wait until none does: a leave heard
// later comes at any point between their steps on a busy machine.
#pragma once
#include "CZMRMouseManager.h"
#include <windows.h>

inline bool IsAPointerLeavePending()
{
    POINT ptCursor;
    ::GetCursorPos(&ptCursor);
    // The platform tells a window once the pointer is off its client area,
    // over a child of its own too. A window destroyed while it watched (a
    // popup closed under the pointer) hears nothing more: the platform here
    // may still report it watched.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_QUERY, nullptr, 0};
    ::TrackMouseEvent(&tme);
    if ((tme.dwFlags & TME_LEAVE) && tme.hwndTrack && ::IsWindow(tme.hwndTrack) &&
        ::WindowFromPoint(ptCursor) != tme.hwndTrack)
        return true;
    // The mouse manager tells its window once the pointer is off its
    // rectangle.
    RECT rcWatched;
    const HWND hWndWatched = CZMRMouseManager::GetThreadMouseManager()->GetMouseLeaveWindow();
    return hWndWatched && ::GetWindowRect(hWndWatched, &rcWatched) && !::PtInRect(&rcWatched, ptCursor);
}
