// A load of controls into a bar: the site hears of each control made and
// may close the frame, whose bars go with it. The load stops once the bar's
// window, its manager or the site it began with went: a popup bar filled
// before it is shown has no window of its own, and a bar left without
// manager and window would tell the rest to the program's main window.
#pragma once
#include "Framework.h"

class CZMRCommandBar;
class CZMRBarManager;

class CZMRLoadWatch
{
public:
    // The bar must live while the watch is asked (the load holds it).
    explicit CZMRLoadWatch(const CZMRCommandBar* pBar);
    BOOL Went() const;

private:
    const CZMRCommandBar* m_pBar;
    HWND m_hWnd;
    HWND m_hWndSite;
    CZMRBarManager* m_pManager;   // compared only: it may have gone
};
