// CWndWatch: remembers a window object and the window it wraps, so that code
// that tells the window something (a message, a command routed through it)
// can ask afterwards whether the object is still that window before it uses
// it again: the handler may have closed the window, and a frame window
// deletes its object as its window goes.
#pragma once

#include "window/CWnd.h"

class CWndWatch
{
public:
    explicit CWndWatch(CWnd* pWnd) : m_pWnd(pWnd), m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}

    // The object while its window lives and this thread's handle map still
    // gives that object for it; else null.
    CWnd* Get() const;
    HWND GetSafeHwnd() const { return m_hWnd; }

private:
    CWnd* m_pWnd;
    HWND m_hWnd;
};
